// Runs an evaluation and describes how it ended, so tables can name values and
// errors side by side: "odz", "notfound:NAME", "zerodiv", "overflow", "math",
// "expr", "convert", "error:MESSAGE" (other errors, UTF-8), or the value.
#pragma once
#include <cmath>
#include <functional>
#include <string>

#include "formula/model/FormulaParser.h"
#include "platform/Errors.h"
#include "platform/Text.h"

namespace vx::test {

struct Outcome {
  bool ok = false;
  long double value = 0;
  std::string error;
};

inline Outcome Run(const std::function<long double()>& f) {
  Outcome o;
  try {
    o.value = f();
    o.ok = true;
  } catch (const ENotInODZ&) {
    o.error = "odz";
  } catch (const EZeroDivide&) {
    o.error = "zerodiv";
  } catch (const EOverflow&) {
    o.error = "overflow";
  } catch (const EMathError&) {
    o.error = "math";
  } catch (const EExprError&) {
    o.error = "expr";
  } catch (const EConvertError&) {
    o.error = "convert";
  } catch (const EVexloError& e) {
    std::string msg = e.what();
    std::string prefix = Cp("Параметр "), suffix = Cp(" в списке не найден");
    if (msg.rfind(prefix, 0) == 0 && msg.size() >= prefix.size() + suffix.size() &&
        msg.compare(msg.size() - suffix.size(), suffix.size(), suffix) == 0)
      o.error = "notfound:" + msg.substr(prefix.size(), msg.size() - prefix.size() - suffix.size());
    else if (msg == NotFoundMessage(""))  // an empty name: a character the lexer could not read
      o.error = "notfound:";
    else
      o.error = "error:" + ToUtf8(msg);
  }
  return o;
}

// "=V" expects the value V (to 1e-12 relative), anything else an error.
inline std::string Describe(const Outcome& o) {
  return o.ok ? "=" + FormatReal(o.value, 15) : o.error;
}

inline bool Matches(const Outcome& o, const std::string& expected) {
  if (expected.empty() || expected[0] != '=') return !o.ok && o.error == expected;
  if (!o.ok) return false;
  long double want = StrToReal(expected.substr(1));
  return std::fabs(o.value - want) <= 1e-12L * std::fmax(1.0L, std::fabs(want));
}

}  // namespace vx::test
