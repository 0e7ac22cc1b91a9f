// How the journal's writers show a cell (texts in the code page): the page
// shows words a teacher reads at a glance, the code and the attempts on
// hover; the text and CSV tables keep the codes.
#pragma once
#include <string>

#include "journal/Journal.h"
#include "platform/Text.h"

namespace vx {

// The word of a mark, in cells, bars and legends.
inline std::string MarkMeaning(TMark m) {
  switch (m) {
    case TMark::Right: return Cp("верно");
    case TMark::Errors: return Cp("ошибки");
    case TMark::Nothing: return Cp("нечего проверять");
    case TMark::NotDone: return Cp("не открыта");
    case TMark::Unknown: break;
  }
  return Cp("непонятная запись");
}

// The page's class of a cell: r1, r2, r0 by code, rw saved work without a
// result, rn not done, rx unknown.
inline const char* CellClass(const TJournalCell& c) {
  switch (c.Mark) {
    case TMark::Right: return "r1";
    case TMark::Errors: return "r2";
    case TMark::Nothing: return "r0";
    case TMark::NotDone: return c.Work ? "rw" : "rn";
    case TMark::Unknown: break;
  }
  return "rx";
}

// What the text table shows in a cell: the code, "" when not done, "?" for
// a value that is no code.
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

// What a corrected cell says.
inline std::string CorrectedText() { return Cp("исправлено"); }
// What a cell with saved work and no result says.
inline std::string WorkText() { return Cp("работа есть"); }

// The word the page shows in a cell: «верно», «ошибки», «исправлено»,
// «нечего проверять», «работа есть», «—» (not opened), «?».
inline std::string CellWord(const TJournalCell& c) {
  if (c.Corrected) return CorrectedText();
  switch (c.Mark) {
    case TMark::NotDone: return c.Work ? WorkText() : Cp("—");
    case TMark::Unknown: return "?";
    default: return MarkMeaning(c.Mark);
  }
}

// A cell's hover text: the stored code and the number of attempts.
inline std::string CellHover(const TJournalCell& c) {
  std::string h;
  if (c.Mark == TMark::NotDone)
    h = c.Work ? Cp("работа сохранена, результата нет") : Cp("страница не открыта");
  else if (c.Mark == TMark::Unknown)
    h = MarkMeaning(c.Mark) + " " + Cp("«") + c.Stored + Cp("»");
  else
    h = Cp("код ") + CellText(c);
  if (c.Corrected) h += Cp(", последняя попытка верна после ошибки");
  if (c.Attempts > 0) h += Cp(", попыток: ") + std::to_string(c.Attempts);
  return h;
}

inline std::string Quote(const std::string& s) { return Cp("«") + s + Cp("»"); }

}  // namespace vx
