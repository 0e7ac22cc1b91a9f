// How the journal's writers show a cell (texts in the code page).
#pragma once
#include <string>

#include "journal/Journal.h"
#include "platform/Text.h"

namespace vx {

// The meaning of a mark, shown on hover and in legends.
inline std::string MarkMeaning(TMark m) {
  switch (m) {
    case TMark::Right: return Cp("верно");
    case TMark::Errors: return Cp("есть ошибки");
    case TMark::Nothing: return Cp("проверять нечего");
    case TMark::NotDone: return Cp("не выполнено");
    case TMark::Unknown: break;
  }
  return Cp("непонятная запись");
}

// The page's class of a cell: r1, r2, r0 by code, rn not done, rx unknown.
inline const char* MarkClass(TMark m) {
  switch (m) {
    case TMark::Right: return "r1";
    case TMark::Errors: return "r2";
    case TMark::Nothing: return "r0";
    case TMark::NotDone: return "rn";
    case TMark::Unknown: break;
  }
  return "rx";
}

// What the page and the text table show in a cell: the code, "" when not
// done, "?" for a value that is no code.
inline std::string CellText(const TJournalCell& c) {
  switch (c.Mark) {
    case TMark::Right: return "1";
    case TMark::Errors: return "2";
    case TMark::Nothing: return "0";
    case TMark::NotDone: return "";
    case TMark::Unknown: break;
  }
  return "?";
}

// What a corrected cell says beside its code.
inline std::string CorrectedText() { return Cp("исправлено"); }

// The meaning of a cell: its mark's, and that the error was corrected.
inline std::string CellMeaning(const TJournalCell& c) {
  std::string m = MarkMeaning(c.Mark);
  if (c.Corrected) m += Cp(", последняя попытка верна: ") + CorrectedText();
  return m;
}

inline std::string Quote(const std::string& s) { return Cp("«") + s + Cp("»"); }

}  // namespace vx
