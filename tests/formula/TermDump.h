// A short picture of a term tree for tables: a sequence is "(e1 e2 ...)",
// a simple term 'text', a structure keyword{part1,part2,...}.
#pragma once
#include <string>

#include "formula/model/StructureTerms.h"
#include "formula/model/Terms.h"

namespace vx::test {

inline std::string Dump(const TTerm& t) {
  std::string out;
  if (t.Kind() == TTermKind::Simple) return "'" + t.Text + "'";
  if (t.Kind() == TTermKind::Sost) {
    out = "(";
    for (int i = 1; i <= t.Count(); ++i) out += (i > 1 ? " " : "") + Dump(*t.Part(i));
    return out + ")";
  }
  out = std::string(static_cast<const TStructureTerm&>(t).Keyword()) + "{";
  for (int i = 1; i <= t.Count(); ++i) out += (i > 1 ? "," : "") + Dump(*t.Part(i));
  return out + "}";
}

}  // namespace vx::test
