// The class journal read from a scratch course: the cells, the counts, the
// page's cells and classes, the typed answers beside the right ones, the
// problems of a malformed results file, and the tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ClassCourse.h"
#include "journal/Journal.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TempDir.h"
#include "platform/Text.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> Keys(const vx::TJournal& j) {
  std::vector<std::string> keys;
  for (const auto& p : j.Pages) keys.push_back(p.Key);
  return keys;
}

// The cells of one row of the page, from its label on: "class|title|text"
// each, or the text alone for a cell with neither (the counts).
std::vector<std::string> RowOf(const std::string& html, const std::string& label) {
  const size_t at = html.find(label);
  if (at == std::string::npos) return {};
  const std::string row = html.substr(at, html.find("</tr>", at) - at);
  std::vector<std::string> cells;
  static const std::regex cell(R"re(<span(?: class="([^"]*)" title="([^"]*)")?>([^<]*)</span>)re");
  for (std::sregex_iterator it(row.begin(), row.end(), cell), end; it != end; ++it)
    cells.push_back((*it)[1].matched ? (*it)[1].str() + "|" + (*it)[2].str() + "|" + (*it)[3].str() : (*it)[3].str());
  return cells;
}
std::vector<std::string> RowCells(const std::string& html, const std::string& pupil) {
  return RowOf(html, ">" + pupil + "</a></th>");
}
std::vector<std::string> CountCells(const std::string& html, const std::string& label) {
  return RowOf(html, "<th class=\"label\">" + label + "</th>");
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// The part of the page about one pupil's answers.
std::string Details(const std::string& html, int n) {
  const size_t at = html.find("<section class=\"pupil\" id=\"pupil-" + std::to_string(n) + "\">");
  if (at == std::string::npos) return {};
  return html.substr(at, html.find("</section>", at) - at);
}

class Journal : public ::testing::Test {
 protected:
  ClassCourse course;
};

TEST_F(Journal, PagesPupilsAndCells) {
  const vx::TJournal j = vx::ReadJournal(course.Root());
  EXPECT_THAT(Keys(j), ElementsAre("alg\\t1\\page", "alg\\t1\\roots", "geo\\c1\\median", "geo\\c1\\old",
                                   "geo\\c1\\welcome"));
  std::vector<std::string> titles;
  for (const auto& p : j.Pages) titles.push_back(vx::ToUtf8(p.Title));
  EXPECT_THAT(titles, ElementsAre("Уравнения & формулы", "Корни", "Медиана", "old", "Знакомство"));
  EXPECT_TRUE(j.Pages[0].Answers);
  EXPECT_FALSE(j.Pages[0].Variants);
  EXPECT_TRUE(j.Pages[1].Answers);
  EXPECT_TRUE(j.Pages[1].Variants);
  EXPECT_FALSE(j.Pages[2].Answers);
  EXPECT_TRUE(j.Pages[2].Exercise);
  EXPECT_FALSE(j.Pages[3].Exercise);  // in the journal for the result a pupil has
  EXPECT_EQ(j.Pages[1].RightAnswers, "2\r\n3\r\n");
  EXPECT_EQ(j.Pages[2].Section, "geo");
  EXPECT_EQ(j.Pages[2].Topic, "c1");

  ASSERT_EQ(j.Pupils.size(), 3u);
  EXPECT_EQ(j.Pupils[0].Name, "anna");
  EXPECT_EQ(j.Pupils[1].Name, "boris");
  EXPECT_EQ(j.Pupils[2].Name, "vera");
  using M = vx::TMark;
  auto marks = [&](size_t p) {
    std::vector<M> m;
    for (const auto& c : j.Pupils[p].Cells) m.push_back(c.Mark);
    return m;
  };
  EXPECT_THAT(marks(0), ElementsAre(M::Right, M::Errors, M::NotDone, M::Right, M::Nothing));
  EXPECT_THAT(marks(1), ElementsAre(M::NotDone, M::NotDone, M::NotDone, M::NotDone, M::NotDone));
  // The malformed file still gives what it holds; its first line of a key counts.
  EXPECT_THAT(marks(2), ElementsAre(M::Unknown, M::NotDone, M::Errors, M::NotDone, M::NotDone));
  EXPECT_EQ(j.Pupils[2].Cells[0].Stored, "abc");

  EXPECT_EQ(j.Pupils[0].Answers[0], "x=3\r\ny=[2*a]\r\n");
  EXPECT_EQ(j.Pupils[0].Answers[1], "2\r\n5\r\n");
  EXPECT_EQ(j.Pupils[1].Answers[0], "");
}

TEST_F(Journal, Counts) {
  const vx::TJournal j = vx::ReadJournal(course.Root());
  EXPECT_EQ(j.Pupils[0].RightCount(), 2);
  EXPECT_EQ(j.Pupils[1].RightCount(), 0);
  EXPECT_EQ(j.Pupils[2].RightCount(), 0);
  const struct {
    int right, errors, nothing, notDone, unknown;
  } want[] = {{1, 0, 0, 1, 1}, {0, 1, 0, 2, 0}, {0, 1, 0, 2, 0}, {1, 0, 0, 2, 0}, {0, 0, 1, 1, 0}};
  for (size_t i = 0; i < j.Pages.size(); ++i) {
    const vx::TPageCounts n = vx::CountPage(j, i);
    EXPECT_EQ(n.Right, want[i].right) << j.Pages[i].Key;
    EXPECT_EQ(n.Errors, want[i].errors) << j.Pages[i].Key;
    EXPECT_EQ(n.Nothing, want[i].nothing) << j.Pages[i].Key;
    EXPECT_EQ(n.NotDone, want[i].notDone) << j.Pages[i].Key;
    EXPECT_EQ(n.Unknown, want[i].unknown) << j.Pages[i].Key;
    EXPECT_EQ(n.Work, i == 4 ? 1 : 0) << j.Pages[i].Key;  // vera's saved construction
  }
}

TEST_F(Journal, MalformedResultsAreReportedNotFatal) {
  course.Write("users/dima/results.txt/x", "a folder where the file should be");
  const vx::TJournal j = vx::ReadJournal(course.Root());
  ASSERT_EQ(j.Problems.size(), 2u);
  EXPECT_THAT(vx::ToUtf8(j.Problems[0]), HasSubstr("dima/results.txt"));
  const std::string vera = vx::ToUtf8(j.Problems[1]);
  EXPECT_THAT(vera, HasSubstr("vera/results.txt"));
  EXPECT_THAT(vera, HasSubstr("— 3 (первая: строка 1"));  // garbage, "abc", the key again
  EXPECT_EQ(j.Pupils.size(), 4u);

  const std::string html = vx::JournalHtml(j);
  EXPECT_THAT(html, HasSubstr("<h2>Замечания</h2>"));
  EXPECT_THAT(html, HasSubstr("vera/results.txt"));
}

// A results file of 300 000 lines (a page key written again and again by a
// broken tool, and many keys of pages the course no longer has): read in one
// pass, every repeated line counted, the first line of a key still the cell.
TEST_F(Journal, AHugeResultsFileIsReadWithItsRepeatsCounted) {
  std::string lines = "alg\\t1\\page=1\r\n";
  constexpr int kOld = 200000, kRepeats = 99999;
  for (int i = 0; i < kOld; ++i) lines += "old\\t" + std::to_string(i) + "\\p=2\r\n";
  for (int i = 0; i < kRepeats; ++i) lines += (i % 2 ? "ALG\\T1\\PAGE=2\r\n" : "alg\\t1\\page=0\r\n");
  course.Write("users/boris/results.txt", lines);
  const vx::TJournal j = vx::ReadJournal(course.Root());
  ASSERT_EQ(j.Pupils[1].Name, "boris");
  EXPECT_EQ(j.Pupils[1].Cells[0].Mark, vx::TMark::Right);
  EXPECT_EQ(j.Pupils[1].Cells[0].Stored, "1");
  std::string boris;
  for (const std::string& p : j.Problems)
    if (vx::ToUtf8(p).find("boris") != std::string::npos) boris = vx::ToUtf8(p);
  EXPECT_THAT(boris, HasSubstr("— " + std::to_string(kRepeats) + " (первая: строка " + std::to_string(kOld + 2)));
  EXPECT_THAT(boris, HasSubstr("страница записана второй раз"));
}

TEST_F(Journal, ACorrectedErrorIsShownBesideTheStoredCode) {
  // vera's results.txt keeps the 2 of geo\c1\median; her history shows the
  // right attempt that followed (keys compare without case). One line of
  // the history is torn: reported, the rest counts.
  course.Write("users/vera/history.txt",
               "2026-01-01T10:00:00Z\tgeo\\c1\\median\t2\tcheck\r\n"
               "torn\r\n"
               "2026-01-01T10:05:00Z\tGEO\\C1\\MEDIAN\t1\tcheck\r\n"
               "2026-01-01T10:06:00Z\talg\\t1\\page\t2\tanswers\r\n");
  const vx::TJournal j = vx::ReadJournal(course.Root());
  const vx::TJournalPupil& vera = j.Pupils[2];
  EXPECT_EQ(vera.Cells[2].Mark, vx::TMark::Errors);
  EXPECT_TRUE(vera.Cells[2].Corrected);
  EXPECT_FALSE(vera.Cells[0].Corrected);
  EXPECT_FALSE(j.Pupils[0].Cells[1].Corrected);  // anna keeps no history
  EXPECT_EQ(vx::CountPage(j, 2).Corrected, 1);
  EXPECT_EQ(vx::CountPage(j, 2).Errors, 1);
  ASSERT_FALSE(j.Problems.empty());
  EXPECT_THAT(vx::ToUtf8(j.Problems.back()), HasSubstr("vera/history.txt"));

  const std::string html = vx::JournalHtml(j);
  // The word, the code and the attempts on hover.
  EXPECT_THAT(RowCells(html, "vera")[2], "r2 fixed|код 2, последняя попытка верна после ошибки, попыток: 2|исправлено");
  EXPECT_THAT(RowCells(html, "vera")[0], "rx|непонятная запись «abc», попыток: 1|?");
  EXPECT_THAT(CountCells(html, "Из них исправлено"), ElementsAre("0", "0", "1", "0", "0"));
  const std::string text = vx::JournalText(j);
  EXPECT_THAT(text, HasSubstr("\nvera              ?  . 2+  .  *      0  "));
  EXPECT_THAT(text, HasSubstr("2+ исправлено"));
  // The table for spreadsheets keeps the stored codes.
  EXPECT_THAT(vx::JournalCsv(j), HasSubstr("vera,abc,,2,,\r\n"));
}

TEST_F(Journal, Csv) {
  const std::string csv =
      "Ученик,alg\\t1\\page,alg\\t1\\roots,geo\\c1\\median,geo\\c1\\old,geo\\c1\\welcome\r\n"
      "anna,1,2,,1,0\r\n"
      "boris,,,,,\r\n"
      "vera,abc,,2,,\r\n";
  EXPECT_EQ(vx::JournalCsv(vx::ReadJournal(course.Root())), csv);
  // The table from the results files alone is the same, and nothing else
  // of the pupils' is opened: an answer file planted as a link is no problem.
  std::filesystem::remove(course.root() / "users/anna/alg/t1/roots.files/ra.0");
  std::filesystem::create_symlink(course.root() / "users/anna/results.txt",
                                  course.root() / "users/anna/alg/t1/roots.files/ra.0");
  const vx::TJournal table = vx::ReadJournal(course.Root(), "", vx::TJournalDepth::ResultsOnly);
  EXPECT_EQ(vx::JournalCsv(table), csv);
  ASSERT_EQ(table.Problems.size(), 1u);  // vera's malformed results file
  EXPECT_THAT(vx::ToUtf8(table.Problems[0]), HasSubstr("vera/results.txt"));
  EXPECT_EQ(table.Pupils[0].Answers, std::vector<std::string>(5));
}

TEST_F(Journal, CsvFieldsThatASpreadsheetWouldMisread) {
  course.Write("users/=1+1/results.txt", "alg\\t1\\page=x,\"y\"\r\n");
  const std::string csv = vx::JournalCsv(vx::ReadJournal(course.Root()));
  EXPECT_THAT(csv, HasSubstr("\r\n'=1+1,\"x,\"\"y\"\"\",,,,\r\n"));
}

TEST_F(Journal, PageCellsAndClasses) {
  const std::string html = vx::JournalHtml(vx::ReadJournal(course.Root()));
  EXPECT_THAT(html, HasSubstr("<meta charset=\"utf-8\">"));
  EXPECT_THAT(html, HasSubstr("<h1>Журнал класса</h1>"));
  // Words a teacher reads at a glance, the code on hover; saved work without
  // a result is «работа есть», a page never opened «—».
  const std::string none = "rn|страница не открыта|—";
  EXPECT_THAT(RowCells(html, "anna"), ElementsAre("r1|код 1|верно", "r2|код 2|ошибки", none, "r1|код 1|верно",
                                                  "r0|код 0|нечего проверять"));
  EXPECT_THAT(RowCells(html, "boris"), ::testing::Each(none));
  EXPECT_THAT(RowCells(html, "vera"), ElementsAre("rx|непонятная запись «abc»|?", none, "r2|код 2|ошибки", none,
                                                  "rw|работа сохранена, результата нет|работа есть"));
  // Grouped by section and topic, each by the title of its index page (else
  // its folder name, the folder on hover); each page by its title, its key
  // on hover; the title's "&" is markup again.
  EXPECT_THAT(html, HasSubstr("<th class=\"section\" colspan=\"1\" title=\"alg\">Алгебра</th>"
                              "<th class=\"section\" colspan=\"1\" title=\"geo\">geo</th>"));
  EXPECT_THAT(html, HasSubstr("<th class=\"topic\" colspan=\"1\" title=\"alg\\t1\">Уравнения</th>"
                              "<th class=\"topic\" colspan=\"1\" title=\"geo\\c1\">c1</th>"));
  EXPECT_THAT(html, HasSubstr("<th class=\"run\"><div class=\"run w2\"><span class=\"page\" title=\"alg\\t1\\page\">"
                              "Уравнения &amp; формулы</span>"));
  // Per pupil the right pages, and the latest work (boris has none).
  EXPECT_THAT(html, HasSubstr("<td class=\"right\">2</td>"));
  EXPECT_THAT(html, HasSubstr(">boris</a></th>"));
  EXPECT_THAT(html.substr(html.find(">boris</a>")), HasSubstr("<td class=\"right\">0</td><td class=\"date\">—</td>"));
  // Per page the counts, and a bar chart with the count on hover.
  EXPECT_THAT(CountCells(html, "Работа есть"), ElementsAre("0", "0", "0", "0", "1"));
  EXPECT_THAT(CountCells(html, "Не открыта"), ElementsAre("1", "2", "2", "2", "1"));
  EXPECT_THAT(html, HasSubstr("<title>ошибки: 1</title>"));
  // Scrolled sideways, the pupils' names and the labels of the count rows
  // stay; column headers wrap inside their cells.
  EXPECT_THAT(html, HasSubstr("table.journal th.label { text-align: left; white-space: nowrap; position: sticky; left: 0;"));
  EXPECT_THAT(html, HasSubstr("table.journal thead th { overflow-wrap: break-word;"));
  EXPECT_THAT(html, HasSubstr("<tr><th class=\"label\">Верно</th>"));
  EXPECT_THAT(html, HasSubstr("<tr><th class=\"pupil label\"><a href=\"#pupil-1\">anna</a></th>"));
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

TEST_F(Journal, PupilsLinkToTheirAnswersBesideTheRightOnes) {
  const std::string html = vx::JournalHtml(vx::ReadJournal(course.Root()));
  EXPECT_THAT(html, HasSubstr("<a href=\"#pupil-1\">anna</a>"));
  const std::string anna = Details(html, 1);
  EXPECT_THAT(anna, HasSubstr("<h3>anna</h3>"));
  EXPECT_THAT(anna, HasSubstr("<tr><td>x=3</td><td>x=3</td></tr>\n<tr><td>y = <span class=\"fm "));
  EXPECT_THAT(anna, HasSubstr("<tr><td>2</td><td>2</td></tr>\n<tr><td>5</td><td>3</td></tr>"));
  EXPECT_THAT(anna, HasSubstr("варианты"));  // roots has variants: the first one's answers are shown
  EXPECT_EQ(anna.find("Медиана"), std::string::npos);  // an exercise page has no typed answers
  const std::string boris = Details(html, 2);
  EXPECT_THAT(boris, HasSubstr("<h3>boris</h3>"));
  EXPECT_THAT(boris, HasSubstr("Ответов нет."));
  EXPECT_EQ(boris.find("<table"), std::string::npos);
}

TEST_F(Journal, TextIsEscapedInThePage) {
  course.Write("users/<b>x/results.txt", "alg\\t1\\page=<i>\r\n");
  course.Write("content/alg/t1/page.htm", "<title>a &lt;script&gt; b</title>");
  const std::string html = vx::JournalHtml(vx::ReadJournal(course.Root()));
  EXPECT_THAT(html, HasSubstr(">&lt;b&gt;x</a>"));
  EXPECT_THAT(html, HasSubstr("title=\"непонятная запись «&lt;i&gt;»\""));
  EXPECT_THAT(html, HasSubstr(">a &lt;script&gt; b</span>"));
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

// Answers in markup are typeset (no script), the tolerance as «± 0.01»;
// plain answers stay text.
TEST_F(Journal, FormulasInAnswersAreTypeset) {
  course.Write(course.PageFile("ra.1"), "x=3\r\ny=[2*a]\r\nt=[drob[a*h][2]]\r\nd=[[sqrt[][2]]]0.01\r\n");
  course.Write(course.PupilFile("anna", "ra.1"), "x=3\r\ny=[2*a]\r\nt=[drob[a*h][3]]\r\nd=[sqrt(2)\r\ne=[x\r\n");
  const std::string html = vx::JournalHtml(vx::ReadJournal(course.Root()));
  const std::string anna = Details(html, 1);
  EXPECT_THAT(anna, HasSubstr("<tr><td>x=3</td><td>x=3</td></tr>"));
  // Each formula is drawn once, in the page's style, and shown where it is
  // used, its markup on hover: [2*a] twice.
  EXPECT_EQ(Count(html, "background-image: url(\"data:image/svg+xml;"), 4);
  EXPECT_EQ(Count(html, "<span class=\"fm f1\" role=\"img\" title=\"[2*a]\"></span>"), 2);
  EXPECT_THAT(anna, HasSubstr("<td>t = <span class=\"fm "));
  EXPECT_THAT(anna, HasSubstr("title=\"[drob[a*h][3]]\""));
  EXPECT_THAT(anna, HasSubstr("</span> ± 0.01</td>"));
  EXPECT_THAT(anna, HasSubstr("<td>d=[sqrt(2)</td>"));  // not a whole formula: as typed
  EXPECT_THAT(anna, HasSubstr("<td>e=[x</td>"));
  EXPECT_THAT(anna, ::testing::Not(HasSubstr("<script")));
}

// A formula's picture sits in the page's style as a data address: whatever
// the pupil typed, it cannot end the address or the rule, and the picture
// is a whole SVG document in UTF-8.
TEST_F(Journal, AFormulaPictureStaysInsideItsRule) {
  course.Write(course.PupilFile("anna", "ra.1"), vx::Cp("y=[2*д]\r\n"));
  const std::string html = vx::JournalHtml(vx::ReadJournal(course.Root()));
  const std::string style = html.substr(0, html.find("</style>"));
  const std::string head = "span.f1 { width: ";
  ASSERT_NE(style.find(head), std::string::npos);
  const size_t from = style.find("url(\"", style.find(head)) + 5, to = style.find("\")", from);
  const std::string url = style.substr(from, to - from);
  EXPECT_EQ(url.find_first_of("\"'<>()\\ \n"), std::string::npos);
  std::string svg;
  for (size_t i = url.find(',') + 1; i < url.size(); ++i)
    if (url[i] == '%') {
      svg += char(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      svg += url[i];
    }
  EXPECT_THAT(svg, ::testing::StartsWith("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""));
  EXPECT_THAT(svg, HasSubstr(">д</text>"));
  EXPECT_THAT(svg, ::testing::EndsWith("</svg>"));
  EXPECT_THAT(Details(html, 1), HasSubstr("<td>y = <span class=\"fm f1\" role=\"img\" title=\"[2*д]\"></span></td>"));
}

// A class's journal: a topic of more pages than one run of cells takes
// several runs side by side, each heading spans the runs under it, and
// every row keeps the pages in the same order and width.
TEST(JournalPage, LongTopicsAreCutIntoRunsThatStayInLine) {
  vx::TJournal j;
  const struct {
    const char *section, *topic;
    int pages;
  } topics[] = {{"s0", "t0", 12}, {"s0", "t1", 1}, {"s1", "t0", 1}};
  vx::TJournalPupil pupil;
  pupil.Name = "anna";
  for (const auto& t : topics)
    for (int i = 0; i < t.pages; ++i) {
      vx::TJournalPage p;
      p.Section = p.SectionTitle = t.section;
      p.Topic = p.TopicTitle = t.topic;
      p.Key = p.Title = std::string(t.section) + "\\" + t.topic + "\\p" + std::to_string(i);
      j.Pages.push_back(p);
      vx::TJournalCell c;
      c.Mark = j.Pages.size() % 2 ? vx::TMark::Right : vx::TMark::Errors;
      pupil.Cells.push_back(c);
      pupil.Answers.emplace_back();
    }
  j.Pupils.push_back(pupil);
  const std::string html = vx::JournalHtml(j);
  EXPECT_THAT(html, HasSubstr(">Ученик</th><th class=\"section\" colspan=\"3\" title=\"s0\">s0</th>"
                              "<th class=\"section\" colspan=\"1\" title=\"s1\">s1</th>"));
  EXPECT_THAT(html, HasSubstr("<tr><th class=\"topic\" colspan=\"2\" title=\"s0\\t0\">t0</th>"
                              "<th class=\"topic\" colspan=\"1\" title=\"s0\\t1\">t1</th>"
                              "<th class=\"topic\" colspan=\"1\" title=\"s1\\t0\">t0</th></tr>"));
  const std::vector<std::string> row = RowCells(html, "anna");
  ASSERT_EQ(row.size(), 14u);
  EXPECT_EQ(row[0], "r1|код 1|верно");
  EXPECT_EQ(row[13], "r2|код 2|ошибки");
  // The same runs in the headings, the pupils' rows and the counts.
  for (const std::string& marker : {std::string("<tr><th class=\"run\">"), std::string(">anna</a></th>"),
                                    std::string(">Верно</th><td class=\"run\">")}) {
    const size_t at = html.find(marker);
    ASSERT_NE(at, std::string::npos) << marker;
    const std::string cells = html.substr(at, html.find("</tr>", at) - at);
    static const std::regex run(R"re(<div class="run (w[0-9]+)")re");
    std::string widths;
    for (std::sregex_iterator it(cells.begin(), cells.end(), run), end; it != end; ++it) widths += (*it)[1].str() + " ";
    EXPECT_EQ(widths, "w10 w2 w1 w1 ") << marker;
  }
  EXPECT_THAT(html, HasSubstr("div.w10 { min-width: 1240px; }"));
}

TEST_F(Journal, LatestWorkIsTheNewestOfThePupilsFiles) {
  namespace fs = std::filesystem;
  const auto at = [](std::int64_t s) {
    return std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(s)));
  };
  fs::last_write_time(course.root() / "users/anna/results.txt", at(1800000000));
  fs::last_write_time(course.root() / "users/anna/alg/t1/page.files/ra.1", at(1800000500));
  fs::last_write_time(course.root() / "users/anna/alg/t1/roots.files/ra.0", at(1700000000));
  const vx::TJournal j = vx::ReadJournal(course.Root());
  EXPECT_EQ(j.Pupils[0].LatestWork, 1800000500);
  EXPECT_EQ(j.Pupils[1].LatestWork, 0);
  EXPECT_THAT(vx::JournalHtml(j), HasSubstr("<td class=\"date\">" + vx::JournalDate(1800000500) + "</td>"));
}

// The pupils' answer files are read where the page's Answers would read
// them: whatever the letter case on disk, ra.1 before ra.0, and never
// through a link (a file planted as a link, or a pupil's folder that is one,
// is reported and shows nothing).
TEST_F(Journal, AnswersAreReadOnlyWhereNoLinkLeads) {
  namespace fs = std::filesystem;
  course.Write("secret/alg/t1/page.files/ra.1", "x=secret\r\n");
  fs::create_directory_symlink(course.root() / "secret", course.root() / "users/gleb");
  fs::remove(course.root() / "users/anna/alg/t1/roots.files/ra.0");
  fs::create_symlink(course.root() / "secret/alg/t1/page.files/ra.1", course.root() / "users/anna/alg/t1/roots.files/ra.0");
  course.Write("users/dima/Alg/T1/Page.files/RA.1", "x=4\r\n");
  course.Write("users/dima/Alg/T1/Page.files/ra.0", "x=5\r\n");
  course.Write("users/dima/alg/t1/roots.files/ra.0", "7\n8");

  const vx::TJournal j = vx::ReadJournal(course.Root());
  std::map<std::string, std::vector<std::string>> answers;
  for (const auto& p : j.Pupils) answers[p.Name] = {p.Answers[0], p.Answers[1]};
  EXPECT_THAT(answers["anna"], ElementsAre("x=3\r\ny=[2*a]\r\n", ""));
  EXPECT_THAT(answers["dima"], ElementsAre("x=4\r\n", "7\r\n8\r\n"));
  EXPECT_THAT(answers["gleb"], ElementsAre("", ""));
  std::string problems;
  for (const std::string& p : j.Problems) problems += vx::ToUtf8(p) + "\n";
  EXPECT_THAT(problems, HasSubstr("«anna» на странице alg\\t1\\roots не читаются"));
  EXPECT_THAT(problems, HasSubstr("«gleb» на странице alg\\t1\\page не читаются"));
}

TEST_F(Journal, SectionAndFailures) {
  const vx::TJournal geo = vx::ReadJournal(course.Root(), "GEO");
  EXPECT_THAT(Keys(geo), ElementsAre("geo\\c1\\median", "geo\\c1\\old", "geo\\c1\\welcome"));
  EXPECT_EQ(geo.Pupils.size(), 3u);
  EXPECT_THROW(vx::ReadJournal(course.Root(), "physics"), EVexloError);
  EXPECT_THROW(vx::ReadJournal(course("content")), EInOutError);  // no content folder inside
  EXPECT_THROW(vx::ReadJournal(course("nowhere")), EInOutError);
}

TEST_F(Journal, NothingIsWrittenIntoTheCourse) {
  const std::string before = course.Listing();
  const vx::TJournal j = vx::ReadJournal(course.Root());
  vx::JournalHtml(j);
  vx::JournalCsv(j);
  vx::JournalText(j);
  EXPECT_EQ(course.Listing(), before);
}

TEST_F(Journal, PageForTheBrowserGoesToTheTemporaryFolder) {
  const std::string before = course.Listing();
  const std::filesystem::path page = vx::WriteJournalPage(course.Root());
  EXPECT_EQ(page.filename(), "journal.html");
  EXPECT_EQ(page.parent_path().string() + "/", vx::ResolvePath(vx::TempDir()).string());
  std::ifstream in(page, std::ios::binary);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_THAT(RowCells(html, "anna"), ::testing::SizeIs(5));
  EXPECT_EQ(course.Listing(), before);
  EXPECT_THROW(vx::WriteJournalPage(course("nowhere")), EInOutError);
}

TEST_F(Journal, TextTable) {
  const std::string text = vx::JournalText(vx::ReadJournal(course.Root()));
  EXPECT_THAT(text, HasSubstr("  1  alg\\t1\\page     Уравнения & формулы\n"));
  EXPECT_THAT(text, HasSubstr("\nУченик           1 2 3 4 5  Верно  Последняя работа\n"));
  EXPECT_THAT(text, HasSubstr("\nboris            . . . . .      0  -\n"));
  EXPECT_THAT(text, HasSubstr("\nvera             ? . 2 . *      0  "));
  EXPECT_THAT(text, HasSubstr("\nРабота есть      0 0 0 0 1\nНе открыта       1 2 2 2 1\n"));
}

}  // namespace
