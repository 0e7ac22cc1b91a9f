// The journal as a page: «Журнал класса».
#include <ctime>
#include <iterator>
#include <string>
#include <unordered_map>

#include "formula/layout/SvgCanvas.h"
#include "journal/Journal.h"
#include "journal/Marks.h"
#include "platform/Html.h"
#include "platform/Text.h"

namespace vx {
namespace {

// Text for the page: the characters that mean markup become references.
std::string Esc(const std::string& s) { return HtmlEscaped(s); }

std::string N(int v) { return std::to_string(v); }

const char kStyle[] = R"(
body { font-family: sans-serif; font-size: 14px; margin: 1em; }
table.journal { border-collapse: collapse; }
table.journal th, table.journal td { border: 1px solid #999; padding: 2px 4px; text-align: center; }
table.journal th.label { text-align: left; white-space: nowrap; position: sticky; left: 0; z-index: 1; background: #fff; }
table.journal thead th { overflow-wrap: break-word; hyphens: auto; }
th.section { background: #d8e0f0; }
th.topic { background: #e8eef8; }
th.page { font-weight: normal; font-size: 12px; min-width: 5em; max-width: 9em; }
td.r1, td.r2, td.r0, td.rw, td.rn, td.rx { font-size: 12px; white-space: nowrap; }
td.r1 { background: #b8e6b8; }
td.r2 { background: #f2b0b0; }
td.r0 { background: #dcdcdc; }
td.rw { background: #cfe3f7; }
td.rn { background: #ffffff; color: #999; }
td.rx { background: #ffe08a; }
td.fixed { background: linear-gradient(135deg, #f2b0b0 30%, #b8e6b8 30%); }
span.mark { font-size: 12px; font-weight: normal; padding: 0 4px; }
span.r1 { background: #b8e6b8; } span.r2 { background: #f2b0b0; } span.r0 { background: #dcdcdc; }
span.rw { background: #cfe3f7; } span.rx { background: #ffe08a; }
td.right, td.date { white-space: nowrap; }
tfoot th.label { font-weight: normal; }
tfoot td { font-size: 12px; }
.problems { border: 1px solid #d08080; background: #fff0f0; padding: 0.5em 1em; margin-bottom: 1em; }
.key { color: #666; font-size: 12px; font-weight: normal; }
table.answers { border-collapse: collapse; margin-bottom: 0.8em; }
table.answers th, table.answers td { border: 1px solid #bbb; padding: 2px 8px; text-align: left; font-family: monospace; }
table.answers th { font-family: sans-serif; }
table.answers svg.formula { vertical-align: middle; }
svg.defs { position: absolute; }
section.pupil { content-visibility: auto; contain-intrinsic-size: auto 60em; }
)";

// The heading cells over runs of pages of one section (or one topic): the
// title, the folder on hover.
template <class Same>
std::string GroupCells(const TJournal& j, const char* cls, Same same, std::string (*label)(const TJournalPage&),
                       std::string (*hover)(const TJournalPage&)) {
  std::string out;
  for (size_t i = 0; i < j.Pages.size();) {
    size_t k = i + 1;
    while (k < j.Pages.size() && same(j.Pages[i], j.Pages[k])) ++k;
    out += "<th class=\"" + std::string(cls) + "\" colspan=\"" + N(int(k - i)) + "\" title=\"" +
           Esc(hover(j.Pages[i])) + "\">" + Esc(label(j.Pages[i])) + "</th>";
    i = k;
  }
  return out;
}

// The bars of one page's counts: right, errors, nothing to check, saved
// work, not opened.
std::string Bars(const TPageCounts& n, int pupils) {
  const struct {
    int count;
    const char* colour;
    TMark mark;
  } bars[] = {{n.Right, "#3a9a3a", TMark::Right},
              {n.Errors, "#c84040", TMark::Errors},
              {n.Nothing, "#909090", TMark::Nothing},
              {n.Work, "#6a9fd4", TMark::NotDone},
              {n.NotDone, "#d0d0d0", TMark::NotDone}};
  const int h = 30, w = 8, count = int(std::size(bars));
  std::string svg = "<svg class=\"bars\" width=\"" + N(count * (w + 2)) + "\" height=\"" + N(h) +
                    "\" viewBox=\"0 0 " + N(count * (w + 2)) + " " + N(h) + "\">";
  for (int i = 0; i < count; ++i) {
    const std::string word = i == 3 ? WorkText() : MarkMeaning(bars[i].mark);
    const int bh = pupils > 0 ? (bars[i].count * h + pupils - 1) / pupils : 0;
    svg += "<rect x=\"" + N(i * (w + 2) + 1) + "\" y=\"" + N(h - bh) + "\" width=\"" + N(w) + "\" height=\"" +
           N(bh) + "\" fill=\"" + bars[i].colour + "\"><title>" + word + ": " +
           N(bars[i].count) + "</title></rect>";
  }
  return svg + "</svg>";
}

void CountRow(std::string& out, const TJournal& j, const std::string& label, int TPageCounts::*field) {
  out += "<tr><th class=\"label\">" + label + "</th>";
  for (size_t i = 0; i < j.Pages.size(); ++i) out += "<td>" + N(CountPage(j, i).*field) + "</td>";
  out += "<td></td><td></td></tr>\n";
}

std::string Cell(const TJournalCell& c) {
  return "<td class=\"" + std::string(CellClass(c)) + (c.Corrected ? " fixed" : "") + "\" title=\"" +
         Esc(CellHover(c)) + "\">" + Esc(CellWord(c)) + "</td>";
}

void Table(std::string& out, const TJournal& j) {
  const std::string span = "rowspan=\"3\"";
  out += "<table class=\"journal\">\n<thead>\n<tr><th class=\"label\" " + span + Cp(">Ученик</th>");
  out += GroupCells(
      j, "section", [](const TJournalPage& a, const TJournalPage& b) { return a.Section == b.Section; },
      [](const TJournalPage& p) { return p.SectionTitle; }, [](const TJournalPage& p) { return p.Section; });
  out += "<th " + span + Cp(">Верно</th><th ") + span + Cp(">Последняя работа</th></tr>\n<tr>");
  out += GroupCells(
      j, "topic",
      [](const TJournalPage& a, const TJournalPage& b) { return a.Section == b.Section && a.Topic == b.Topic; },
      [](const TJournalPage& p) { return p.TopicTitle; },
      [](const TJournalPage& p) { return p.Section + "\\" + p.Topic; });
  out += "</tr>\n<tr>";
  for (const TJournalPage& p : j.Pages)
    out += "<th class=\"page\" title=\"" + Esc(p.Key) + "\">" + Esc(p.Title) + "</th>";
  out += "</tr>\n</thead>\n<tbody>\n";

  for (size_t r = 0; r < j.Pupils.size(); ++r) {
    const TJournalPupil& p = j.Pupils[r];
    out += "<tr><th class=\"pupil label\"><a href=\"#pupil-" + N(int(r + 1)) + "\">" + Esc(p.Name) + "</a></th>";
    for (const TJournalCell& c : p.Cells) out += Cell(c);
    const std::string date = JournalDate(p.LatestWork);
    out += "<td class=\"right\">" + N(p.RightCount()) + "</td><td class=\"date\">" +
           (date.empty() ? Cp("—") : Esc(date)) + "</td></tr>\n";
  }
  out += "</tbody>\n<tfoot>\n";
  CountRow(out, j, Cp("Верно"), &TPageCounts::Right);
  CountRow(out, j, Cp("Ошибки"), &TPageCounts::Errors);
  CountRow(out, j, Cp("Из них исправлено"), &TPageCounts::Corrected);
  CountRow(out, j, Cp("Нечего проверять"), &TPageCounts::Nothing);
  CountRow(out, j, Cp("Работа есть"), &TPageCounts::Work);
  CountRow(out, j, Cp("Не открыта"), &TPageCounts::NotDone);
  out += "<tr><th class=\"label\"></th>";
  for (size_t i = 0; i < j.Pages.size(); ++i)
    out += "<td>" + Bars(CountPage(j, i), int(j.Pupils.size())) + "</td>";
  out += "<td></td><td></td></tr>\n</tfoot>\n</table>\n";
}

// An answer line as the page shows it: NAME = the formula typeset, its
// tolerance as «± 0.01»; a plain answer, or a formula that does not read
// whole, as text. A class types the same formulas again and again: each is
// drawn once, as a <symbol> in Definitions(), and each cell uses it.
class TAnswerCells {
 public:
  std::string operator()(const std::string& line) {
    const size_t eq = line.find('=');
    const std::string value = Trim(eq == std::string::npos ? line : line.substr(eq + 1));
    if (value.empty() || value[0] != '[') return Esc(line);
    auto found = FCells.find(value);
    if (found == FCells.end()) found = FCells.emplace(value, Draw(value)).first;
    if (found->second.empty()) return Esc(line);
    return (eq == std::string::npos ? "" : Esc(Trim(line.substr(0, eq))) + " = ") + found->second;
  }
  // The drawn formulas, for the end of the page.
  std::string Definitions() const {
    if (FSymbols.empty()) return {};
    return "<svg class=\"defs\" width=\"0\" height=\"0\" aria-hidden=\"true\">" + FSymbols + "</svg>\n";
  }

 private:
  std::string Draw(const std::string& markup) {
    TFormulaPicture picture;
    if (!PaintFormulaSvg(markup, picture)) return {};
    const std::string id = "f" + N(++FCount), box = "0 0 " + N(picture.Width) + " " + N(picture.Height);
    FSymbols += "<symbol id=\"" + id + "\" viewBox=\"" + box + "\" " + FormulaSvgAttributes() + ">" +
                picture.Elements + "</symbol>";
    return "<svg class=\"formula\" width=\"" + N(picture.Width) + "\" height=\"" + N(picture.Height) +
           "\" role=\"img\">" + SvgTitle(markup) + "<use href=\"#" + id + "\"/></svg>" +
           (picture.Tolerance.empty() ? "" : Cp(" ± ") + Esc(picture.Tolerance));
  }
  std::unordered_map<std::string, std::string> FCells;
  std::string FSymbols;
  int FCount = 0;
};

// A pupil's typed answers on each answers page, line by line beside the
// right answers.
void Details(std::string& out, const TJournal& j) {
  TAnswerCells answerCell;
  bool anyAnswersPage = false;
  for (const TJournalPage& p : j.Pages) anyAnswersPage = anyAnswersPage || p.Answers;
  out += Cp("<h2>Ответы учеников</h2>\n");
  for (size_t r = 0; r < j.Pupils.size(); ++r) {
    const TJournalPupil& pupil = j.Pupils[r];
    out += "<section class=\"pupil\" id=\"pupil-" + N(int(r + 1)) + "\">\n<h3>" + Esc(pupil.Name) + "</h3>\n";
    if (!anyAnswersPage) out += Cp("<p>На страницах этого журнала ответы не вводятся.</p>\n");
    for (size_t i = 0; i < j.Pages.size(); ++i) {
      const TJournalPage& page = j.Pages[i];
      if (!page.Answers) continue;
      const TJournalCell& cell = pupil.Cells[i];
      out += "<h4>" + Esc(page.Title) + " <span class=\"key\">" + Esc(page.Key) + "</span> <span class=\"mark " +
             CellClass(cell) + "\" title=\"" + Esc(CellHover(cell)) + "\">" + Esc(CellWord(cell)) + "</span></h4>\n";
      const std::vector<std::string> given = SplitLines(pupil.Answers[i]);
      if (given.empty()) {
        out += Cp("<p class=\"none\">Ответов нет.</p>\n");
        continue;
      }
      const std::vector<std::string> right = SplitLines(page.RightAnswers);
      out += Cp("<table class=\"answers\"><tr><th>Ответ ученика</th><th>Правильный ответ</th></tr>\n");
      for (size_t k = 0; k < std::max(given.size(), right.size()); ++k)
        out += "<tr><td>" + (k < given.size() ? answerCell(given[k]) : "") + "</td><td>" +
               (k < right.size() ? answerCell(right[k]) : "") + "</td></tr>\n";
      out += "</table>\n";
      if (page.Variants)
        out += Cp("<p class=\"key\">У страницы есть варианты; правильные ответы показаны для основного.</p>\n");
    }
    out += "</section>\n";
  }
  out += answerCell.Definitions();
}

}  // namespace

std::string JournalHtml(const TJournal& j) {
  std::string out = Cp("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Журнал класса</title>\n<style>") +
                    kStyle + "</style>\n</head>\n<body>\n" + Cp("<h1>Журнал класса</h1>\n<p>Курс: ") + Esc(j.Root);
  if (!j.Section.empty()) out += Cp(", раздел ") + Esc(j.Section);
  out += Cp(". Составлен ") + Esc(JournalDate(std::time(nullptr))) + Cp(". Учеников: ") +
         N(int(j.Pupils.size())) + Cp(", страниц: ") + N(int(j.Pages.size())) + ".</p>\n";
  if (!j.Problems.empty()) {
    out += Cp("<div class=\"problems\"><h2>Замечания</h2>\n<ul>\n");
    for (const std::string& p : j.Problems) out += "<li>" + Esc(p) + "</li>\n";
    out += "</ul></div>\n";
  }
  if (j.Pages.empty()) out += Cp("<p>В курсе нет страниц с упражнениями или ответами.</p>\n");
  if (j.Pupils.empty()) out += Cp("<p>Ни один ученик ещё не работал с курсом.</p>\n");
  Table(out, j);
  Details(out, j);
  out += "</body>\n</html>\n";
  return ToUtf8(out);
}

}  // namespace vx
