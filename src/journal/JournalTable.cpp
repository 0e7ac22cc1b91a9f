// The journal as tables: CSV for spreadsheets, plain text for a terminal.
#include <algorithm>
#include <string>

#include "journal/Journal.h"
#include "journal/Marks.h"
#include "platform/Text.h"

namespace vx {
namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break. A text
// that a spreadsheet would take for a formula (=, +, -, @ first) gets a
// leading apostrophe: a pupil's folder name must not run as one.
std::string CsvField(const std::string& s, bool text) {
  // The apostrophe goes in before the check for quoting, so it ends up inside the quotes: =A,1
  // becomes "'=A,1".
  std::string v = s;
  if (text && !v.empty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@' || v[0] == '\t' || v[0] == '\r'))
    v.insert(v.begin(), '\'');
  if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
  return "\"" + ReplaceAll(v, "\"", "\"\"") + "\"";
}

// Widths are counted in bytes of the code page text, which is why the callers convert to UTF-8
// only after padding. A text already wide enough comes back whole, never cut, and the early return
// also keeps the unsigned subtraction from wrapping.
std::string Pad(const std::string& s, size_t width, bool right = false) {
  if (s.size() >= width) return s;
  return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

}  // namespace

std::string JournalCsv(const TJournal& j) {
  std::string out = Cp("Ученик");
  for (const TJournalPage& p : j.Pages) out += "," + CsvField(p.Key, true);
  out += "\r\n";
  for (const TJournalPupil& pupil : j.Pupils) {
    out += CsvField(pupil.Name, true);
    // Cells are written in stored order with no page lookup, so they must stand in the order of
    // j.Pages to fall under the right heading. A page not done gives an empty field; an unknown
    // mark shows its stored text, not "?".
    for (const TJournalCell& c : pupil.Cells)
      out += "," + (c.Mark == TMark::Unknown ? CsvField(Trim(c.Stored), true) : CellText(c));
    out += "\r\n";
  }
  return ToUtf8(out);
}

std::string JournalText(const TJournal& j) {
  std::string out = Cp("Журнал класса: ") + j.Root;
  if (!j.Section.empty()) out += Cp(", раздел ") + j.Section;
  out += "\n";
  if (j.Pages.empty()) out += Cp("В курсе нет страниц с упражнениями или ответами.\n");
  if (j.Pupils.empty()) out += Cp("Ни один ученик ещё не работал с курсом.\n");

  // The pages by number, then one row per pupil with the numbers as columns.
  // A corrected cell reads "2+": two characters at least then.
  bool corrected = false;
  for (const TJournalPupil& p : j.Pupils)
    for (const TJournalCell& c : p.Cells) corrected = corrected || c.Corrected;
  // A column must hold page numbers as well as counts, and a count can reach the number of pupils:
  // 12 pages and 130 pupils need 3 characters.
  const size_t numWidth =
      std::max<size_t>(corrected ? 2 : 1, std::to_string(std::max(j.Pages.size(), j.Pupils.size())).size());
  size_t keyWidth = 0;
  for (const TJournalPage& p : j.Pages) keyWidth = std::max(keyWidth, p.Key.size());
  if (!j.Pages.empty()) out += Cp("Страницы:\n");
  for (size_t i = 0; i < j.Pages.size(); ++i)
    out += "  " + Pad(std::to_string(i + 1), numWidth, true) + "  " + Pad(j.Pages[i].Key, keyWidth) + "  " +
           j.Pages[i].Title + "\n";
  out += "\n";

  const std::string nameHead = Cp("Ученик"), rightHead = Cp("Верно"), dateHead = Cp("Последняя работа");
  const std::string rowHeads[] = {Cp("Ошибки"), Cp("Нечего проверять"), Cp("Работа есть"), Cp("Не открыта")};
  // The second of rowHeads is the longest of the fixed headings; a longer one added later must be
  // measured here too.
  size_t nameWidth = std::max(nameHead.size(), rowHeads[1].size());
  for (const TJournalPupil& p : j.Pupils) nameWidth = std::max(nameWidth, p.Name.size());

  // Builds one line: the padded name, one right-aligned value per page from cellOf(page index),
  // then the tail. Headings, pupils and counts all go through it, which keeps their columns in
  // line.
  auto row = [&](const std::string& name, auto cellOf, const std::string& tail) {
    std::string line = Pad(name, nameWidth);
    for (size_t i = 0; i < j.Pages.size(); ++i) line += " " + Pad(cellOf(i), numWidth, true);
    out += TrimRight(line + tail) + "\n";
  };
  row(nameHead, [](size_t i) { return std::to_string(i + 1); }, "  " + rightHead + "  " + dateHead);
  for (const TJournalPupil& p : j.Pupils) {
    const std::string date = JournalDate(p.LatestWork);
    row(
        p.Name,
        [&](size_t i) {
          const TJournalCell& c = p.Cells[i];
          // Handled before CellText, which gives "" for this mark and would leave a hole in the
          // row.
          if (c.Mark == TMark::NotDone) return std::string(c.Work ? "*" : ".");
          return CellText(c) + (c.Corrected ? "+" : "");
        },
        "  " + Pad(std::to_string(p.RightCount()), rightHead.size(), true) + "  " + (date.empty() ? "-" : date));
  }
  if (!j.Pupils.empty() && !j.Pages.empty()) {
    out += "\n";
    // Runs parallel to heads below: the same index picks the count and its label, so both lists
    // and the loop's limit change together.
    int TPageCounts::*fields[] = {&TPageCounts::Right, &TPageCounts::Errors, &TPageCounts::Nothing,
                                  &TPageCounts::Work, &TPageCounts::NotDone};
    const std::string heads[] = {rightHead, rowHeads[0], rowHeads[1], rowHeads[2], rowHeads[3]};
    for (int k = 0; k < 5; ++k)
      row(heads[k], [&](size_t i) { return std::to_string(CountPage(j, i).*fields[k]); }, "");
  }
  out += Cp("\n1 верно, 2 ошибки, 2+ исправлено, 0 нечего проверять, * работа есть, . не открыта, "
            "? непонятная запись\n");
  // Conversion comes last, because a Cyrillic letter takes two bytes in UTF-8 and would upset the
  // widths.
  return ToUtf8(out);
}

}  // namespace vx
