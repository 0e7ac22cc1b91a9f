// The journal as a page: «Журнал класса».
#include <ctime>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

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

// A picture for the page's style: a data address of the SVG text (UTF-8),
// every character that could end the address or the rule percent-encoded.
std::string SvgDataUrl(const std::string& svg) {
  return "data:image/svg+xml;charset=utf-8," + PercentEncode(svg, "-_.~=:/,;");
}

// The cells of a row come in runs: up to kRunPages pages of one topic side
// by side in one table cell, each kColumn pixels wide. A run off the screen
// is neither styled nor laid out until it is scrolled to
// (content-visibility), so a class's page opens at once however many
// pages it has; the fixed widths keep the runs of every row in line.
constexpr int kRunPages = 10;
constexpr int kColumn = 124;

const char kStyle[] = R"(
body { font-family: sans-serif; font-size: 14px; margin: 1em; }
table.journal { border-collapse: separate; border-spacing: 0; border-top: 1px solid #999; }
table.journal th, table.journal td { border: solid #999; border-width: 0 1px 1px 0; padding: 2px 4px; text-align: center; }
table.journal th.label { text-align: left; white-space: nowrap; position: sticky; left: 0; z-index: 1; background: #fff; border-left-width: 1px; }
table.journal thead th { overflow-wrap: break-word; hyphens: auto; }
table.journal tbody, table.journal tfoot { line-height: 16px; }
th.section { background: #d8e0f0; }
th.topic { background: #e8eef8; }
table.journal .run { padding: 0; }
div.run { display: flex; font-size: 12px; }
div.run > * { flex: 1 0 auto; box-sizing: border-box; padding: 2px 4px; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
div.run > * + * { border-left: 1px solid #999; }
thead div.run { height: 100%; }
thead div.run > * { display: flex; align-items: center; justify-content: center; font-weight: normal; white-space: normal; }
tbody div.run, tfoot div.run { content-visibility: auto; contain-intrinsic-height: auto 20px; }
tfoot div.bars { contain-intrinsic-height: auto 34px; }
.r1 { background: #b8e6b8; } .r2 { background: #f2b0b0; } .r0 { background: #dcdcdc; }
.rw { background: #cfe3f7; } .rn { background: #fff; color: #999; } .rx { background: #ffe08a; }
.fixed { background: linear-gradient(135deg, #f2b0b0 30%, #b8e6b8 30%); }
table.journal, span.fm { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
span.mark { font-size: 12px; font-weight: normal; padding: 0 4px; }
td.right, td.date { white-space: nowrap; }
tfoot th.label { font-weight: normal; }
tfoot td { font-size: 12px; }
.problems { border: 1px solid #d08080; background: #fff0f0; padding: 0.5em 1em; margin-bottom: 1em; }
.key { color: #666; font-size: 12px; font-weight: normal; }
table.answers { border-collapse: collapse; margin-bottom: 0.8em; }
table.answers th, table.answers td { border: 1px solid #bbb; padding: 2px 8px; text-align: left; font-family: monospace; }
table.answers th { font-family: sans-serif; }
span.fm { display: inline-block; vertical-align: middle; background: no-repeat; }
section.pupil { content-visibility: auto; contain-intrinsic-size: auto 60em; }
)";

// A run of pages: the first and how many.
struct TRun {
  size_t First, Count;
};

std::vector<TRun> Runs(const TJournal& j) {
  std::vector<TRun> runs;
  for (size_t i = 0; i < j.Pages.size(); ++i) {
    const bool same = !runs.empty() && runs.back().Count < kRunPages &&
                      j.Pages[i].Section == j.Pages[i - 1].Section && j.Pages[i].Topic == j.Pages[i - 1].Topic;
    if (same)
      ++runs.back().Count;
    else
      runs.push_back({i, 1});
  }
  return runs;
}

// The widths of runs of each length, for the page's style: what a run
// needs, whether or not it is laid out; a heading that needs more widens
// the cells of its column alike.
std::string RunWidths() {
  std::string css = "div.run > * { width: " + N(kColumn) + "px; }\n";
  for (int n = 1; n <= kRunPages; ++n) css += "div.w" + N(n) + " { min-width: " + N(n * kColumn) + "px; }\n";
  return css;
}

// One table cell per run, its pages' cells side by side: cell(i) gives
// page i's.
template <class PageCell>
void RunCells(std::string& out, const std::vector<TRun>& runs, const char* tag, const char* divClass,
              PageCell cell) {
  for (const TRun& run : runs) {
    out += "<" + std::string(tag) + " class=\"run\"><div class=\"run" + divClass + " w" + N(int(run.Count)) + "\">";
    for (size_t i = run.First; i < run.First + run.Count; ++i) out += cell(i);
    out += "</div></" + std::string(tag) + ">";
  }
}

// The heading cells over the runs of one section (or one topic): the
// title, the folder on hover.
template <class Same>
std::string GroupCells(const TJournal& j, const std::vector<TRun>& runs, const char* cls, Same same,
                       std::string (*label)(const TJournalPage&), std::string (*hover)(const TJournalPage&)) {
  std::string out;
  for (size_t i = 0; i < runs.size();) {
    const TJournalPage& first = j.Pages[runs[i].First];
    size_t k = i + 1;
    while (k < runs.size() && same(first, j.Pages[runs[k].First])) ++k;
    out += "<th class=\"" + std::string(cls) + "\" colspan=\"" + N(int(k - i)) + "\" title=\"" + Esc(hover(first)) +
           "\">" + Esc(label(first)) + "</th>";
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

void CountRow(std::string& out, const std::vector<TRun>& runs, const std::vector<TPageCounts>& counts,
              const std::string& label, int TPageCounts::*field) {
  out += "<tr><th class=\"label\">" + label + "</th>";
  RunCells(out, runs, "td", "", [&](size_t i) { return "<span>" + N(counts[i].*field) + "</span>"; });
  out += "<td></td><td></td></tr>\n";
}

std::string Cell(const TJournalCell& c) {
  return "<span class=\"" + std::string(CellClass(c)) + (c.Corrected ? " fixed" : "") + "\" title=\"" +
         Esc(CellHover(c)) + "\">" + Esc(CellWord(c)) + "</span>";
}

void Table(std::string& out, const TJournal& j) {
  const std::vector<TRun> runs = Runs(j);
  const std::string span = "rowspan=\"3\"";
  out += "<table class=\"journal\">\n<thead>\n<tr><th class=\"label\" " + span + Cp(">Ученик</th>");
  out += GroupCells(
      j, runs, "section", [](const TJournalPage& a, const TJournalPage& b) { return a.Section == b.Section; },
      [](const TJournalPage& p) { return p.SectionTitle; }, [](const TJournalPage& p) { return p.Section; });
  out += "<th " + span + Cp(">Верно</th><th ") + span + Cp(">Последняя работа</th></tr>\n<tr>");
  out += GroupCells(
      j, runs, "topic",
      [](const TJournalPage& a, const TJournalPage& b) { return a.Section == b.Section && a.Topic == b.Topic; },
      [](const TJournalPage& p) { return p.TopicTitle; },
      [](const TJournalPage& p) { return p.Section + "\\" + p.Topic; });
  out += "</tr>\n<tr>";
  RunCells(out, runs, "th", "", [&](size_t i) {
    return "<span class=\"page\" title=\"" + Esc(j.Pages[i].Key) + "\">" + Esc(j.Pages[i].Title) + "</span>";
  });
  out += "</tr>\n</thead>\n<tbody>\n";

  for (size_t r = 0; r < j.Pupils.size(); ++r) {
    const TJournalPupil& p = j.Pupils[r];
    out += "<tr><th class=\"pupil label\"><a href=\"#pupil-" + N(int(r + 1)) + "\">" + Esc(p.Name) + "</a></th>";
    RunCells(out, runs, "td", "", [&](size_t i) { return Cell(p.Cells[i]); });
    const std::string date = JournalDate(p.LatestWork);
    out += "<td class=\"right\">" + N(p.RightCount()) + "</td><td class=\"date\">" +
           (date.empty() ? Cp("—") : Esc(date)) + "</td></tr>\n";
  }
  std::vector<TPageCounts> counts;
  for (size_t i = 0; i < j.Pages.size(); ++i) counts.push_back(CountPage(j, i));
  out += "</tbody>\n<tfoot>\n";
  CountRow(out, runs, counts, Cp("Верно"), &TPageCounts::Right);
  CountRow(out, runs, counts, Cp("Ошибки"), &TPageCounts::Errors);
  CountRow(out, runs, counts, Cp("Из них исправлено"), &TPageCounts::Corrected);
  CountRow(out, runs, counts, Cp("Нечего проверять"), &TPageCounts::Nothing);
  CountRow(out, runs, counts, Cp("Работа есть"), &TPageCounts::Work);
  CountRow(out, runs, counts, Cp("Не открыта"), &TPageCounts::NotDone);
  out += "<tr><th class=\"label\"></th>";
  RunCells(out, runs, "td", " bars",
           [&](size_t i) { return "<span>" + Bars(counts[i], int(j.Pupils.size())) + "</span>"; });
  out += "<td></td><td></td></tr>\n</tfoot>\n</table>\n";
}

// An answer line as the page shows it: NAME = the formula typeset, its
// tolerance as «± 0.01»; a plain answer, or a formula that does not read
// whole, as text. A class types the same formulas again and again: each is
// drawn once, as an SVG picture in the page's style (Style()), and each
// place shows that picture, its markup on hover. A picture element per
// place (thousands of them in a class's journal) would cost the browser
// far more than the text around it.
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
  // The drawn formulas' rules, for the page's style (UTF-8: the pictures
  // are percent-encoded already).
  const std::string& Style() const { return FStyle; }

 private:
  std::string Draw(const std::string& markup) {
    TFormulaPicture picture;
    if (!PaintFormulaSvg(markup, picture)) return {};
    const std::string id = "f" + N(++FCount), w = N(picture.Width), h = N(picture.Height);
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                            "\" viewBox=\"0 0 " + w + " " + h + "\" " + FormulaSvgAttributes() + ">" +
                            picture.Elements + "</svg>";
    FStyle += "span." + id + " { width: " + w + "px; height: " + h + "px; background-image: url(\"" +
              SvgDataUrl(ToUtf8(svg)) + "\"); }\n";
    return "<span class=\"fm " + id + "\" role=\"img\" title=\"" + Esc(markup) +
           "\"></span>" + (picture.Tolerance.empty() ? "" : Cp(" ± ") + Esc(picture.Tolerance));
  }
  std::unordered_map<std::string, std::string> FCells;
  std::string FStyle;
  int FCount = 0;
};

// A pupil's typed answers on each answers page, line by line beside the
// right answers. Returns the style of the formulas drawn.
std::string Details(std::string& out, const TJournal& j) {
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
  return answerCell.Style();
}

}  // namespace

std::string JournalHtml(const TJournal& j) {
  std::string out = Cp("<h1>Журнал класса</h1>\n<p>Курс: ") + Esc(j.Root);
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
  const std::string formulas = Details(out, j);
  return ToUtf8(Cp("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                   "<title>Журнал класса</title>\n<style>") +
                kStyle + RunWidths() + formulas + "</style>\n</head>\n<body>\n" + out + "</body>\n</html>\n");
}

}  // namespace vx
