// The class journal read from a scratch course: the cells, the counts, the
// page's cells and classes, the typed answers beside the right ones, the
// problems of a malformed results file, and the tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "ClassCourse.h"
#include "journal/Journal.h"
#include "common/model/PageHead.h"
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

// The cells of a pupil's row of the page: "class|title|text" each.
std::vector<std::string> RowCells(const std::string& html, const std::string& pupil) {
  const size_t at = html.find(">" + pupil + "</a></th>");
  if (at == std::string::npos) return {};
  const std::string row = html.substr(at, html.find("</tr>", at) - at);
  std::vector<std::string> cells;
  static const std::regex cell(R"re(<td class="(r[0-9nx])" title="([^"]*)">([^<]*)</td>)re");
  for (std::sregex_iterator it(row.begin(), row.end(), cell), end; it != end; ++it)
    cells.push_back((*it)[1].str() + "|" + (*it)[2].str() + "|" + (*it)[3].str());
  return cells;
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
  } want[] = {{1, 0, 0, 1, 1}, {0, 1, 0, 2, 0}, {0, 1, 0, 2, 0}, {1, 0, 0, 2, 0}, {0, 0, 1, 2, 0}};
  for (size_t i = 0; i < j.Pages.size(); ++i) {
    const vx::TPageCounts n = vx::CountPage(j, i);
    EXPECT_EQ(n.Right, want[i].right) << j.Pages[i].Key;
    EXPECT_EQ(n.Errors, want[i].errors) << j.Pages[i].Key;
    EXPECT_EQ(n.Nothing, want[i].nothing) << j.Pages[i].Key;
    EXPECT_EQ(n.NotDone, want[i].notDone) << j.Pages[i].Key;
    EXPECT_EQ(n.Unknown, want[i].unknown) << j.Pages[i].Key;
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
  EXPECT_THAT(html, HasSubstr("<td class=\"r2 fixed\" title=\"есть ошибки, последняя попытка верна: исправлено\">"
                              "2<small>исправлено</small></td>"));
  EXPECT_THAT(html, HasSubstr("<tr><th>Из них исправлено</th><td>0</td><td>0</td><td>1</td>"));
  const std::string text = vx::JournalText(j);
  EXPECT_THAT(text, HasSubstr("\nvera              ?  . 2+  .  .      0  "));
  EXPECT_THAT(text, HasSubstr("2+ есть ошибки, исправлено"));
  // The table for spreadsheets keeps the stored codes.
  EXPECT_THAT(vx::JournalCsv(j), HasSubstr("vera,abc,,2,,\r\n"));
}

TEST_F(Journal, Csv) {
  EXPECT_EQ(vx::JournalCsv(vx::ReadJournal(course.Root())),
            "Ученик,alg\\t1\\page,alg\\t1\\roots,geo\\c1\\median,geo\\c1\\old,geo\\c1\\welcome\r\n"
            "anna,1,2,,1,0\r\n"
            "boris,,,,,\r\n"
            "vera,abc,,2,,\r\n");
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
  EXPECT_THAT(RowCells(html, "anna"),
              ElementsAre("r1|верно|1", "r2|есть ошибки|2", "rn|не выполнено|", "r1|верно|1", "r0|проверять нечего|0"));
  EXPECT_THAT(RowCells(html, "boris"), ::testing::Each("rn|не выполнено|"));
  EXPECT_THAT(RowCells(html, "vera"), ElementsAre("rx|непонятная запись «abc»|?", "rn|не выполнено|",
                                                  "r2|есть ошибки|2", "rn|не выполнено|", "rn|не выполнено|"));
  // Grouped by section and topic; each page by its title, its key on hover;
  // the title's "&" is markup again.
  EXPECT_THAT(html, HasSubstr("<th class=\"section\" colspan=\"2\">alg</th><th class=\"section\" colspan=\"3\">geo</th>"));
  EXPECT_THAT(html, HasSubstr("<th class=\"page\" title=\"alg\\t1\\page\">Уравнения &amp; формулы</th>"));
  // Per pupil the right pages, and the latest work (boris has none).
  EXPECT_THAT(html, HasSubstr("<td class=\"right\">2</td>"));
  EXPECT_THAT(html, HasSubstr(">boris</a></th>"));
  EXPECT_THAT(html.substr(html.find(">boris</a>")), HasSubstr("<td class=\"right\">0</td><td class=\"date\">—</td>"));
  // Per page the counts, and a bar chart with the count on hover.
  EXPECT_THAT(html, HasSubstr("<tr><th>Не выполнено</th><td>1</td><td>2</td><td>2</td><td>2</td><td>2</td>"));
  EXPECT_THAT(html, HasSubstr("<title>есть ошибки: 1</title>"));
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

TEST_F(Journal, PupilsLinkToTheirAnswersBesideTheRightOnes) {
  const std::string html = vx::JournalHtml(vx::ReadJournal(course.Root()));
  EXPECT_THAT(html, HasSubstr("<a href=\"#pupil-1\">anna</a>"));
  const std::string anna = Details(html, 1);
  EXPECT_THAT(anna, HasSubstr("<h3>anna</h3>"));
  EXPECT_THAT(anna, HasSubstr("<tr><td>x=3</td><td>x=3</td></tr>\n<tr><td>y=[2*a]</td><td>y=[2*a]</td></tr>"));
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
  EXPECT_THAT(html, HasSubstr(">a &lt;script&gt; b</th>"));
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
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
  EXPECT_THAT(text, HasSubstr("\nvera             ? . 2 . .      0  "));
  EXPECT_THAT(text, HasSubstr("\nНе выполнено     1 2 2 2 2\n"));
}

TEST(PageHead, TitleAndExercise) {
  const struct {
    const char* html;
    const char* title;  // UTF-8
    bool exercise;
  } cases[] = {
      {"<title>Plain</title>", "Plain", false},
      {"<HEAD><TITLE lang=ru>\tДва   слова\n</TITLE><META NAME=\"vexlo-exercise\" CONTENT=\"a.geo\"></HEAD>",
       "Два слова", true},
      {"<meta charset=windows-1251><title>\xC0\xE1</title>", "Аб", false},
      {"<title>\xC0\xE1</title>", "Аб", false},  // not UTF-8: the code page
      {"<title>&laquo;x&raquo; &#1071; &#x44F; &bogus;</title>", "«x» Я я &bogus;", false},
      {"<title>no end", "", false},
      {"<meta content=\"vexlo-exercise\"><title>t</title>", "t", false},
      {"<meta name=\"description\" content=\"vexlo-exercise\"><meta name=\x27vexlo-exercise\x27>", "", true},
      {"<head></head><body><meta name=\"vexlo-exercise\"><title>late</title></body>", "", false},
  };
  for (const auto& c : cases) {
    const vx::TPageHead h = vx::ReadPageHead(c.html);
    EXPECT_EQ(vx::ToUtf8(h.Title), c.title) << c.html;
    EXPECT_EQ(h.Exercise, c.exercise) << c.html;
  }
}

TEST(PageHead, ExerciseFileAndObjects) {
  const vx::TPageHead h = vx::ReadPageHead(
      "<head><metadata name=vexlo-exercise content=no.geo><META Name=\"vexlo-exercise\" Content=\"Task.GEO\">"
      "<meta name=vexlo-exercise content=second.geo></head><body>"
      "<OBJECT ID=\"Vexlo\" CLASSID='clsid:3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35' width=10></OBJECT>"
      "<objects id=no></objects><object classid=clsid:AB id=Second/><object id=\"open <object id=last");
  EXPECT_TRUE(h.Exercise);
  EXPECT_EQ(h.ExerciseFile, "Task.GEO");
  ASSERT_EQ(h.Objects.size(), 4u);
  EXPECT_EQ(h.Objects[0].Id, "Vexlo");
  EXPECT_EQ(h.Objects[0].ClassId, "clsid:3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35");
  EXPECT_EQ(h.Objects[1].Id, "Second");
  EXPECT_EQ(h.Objects[1].ClassId, "clsid:AB");
  EXPECT_EQ(h.Objects[2].Id, "open ");  // an element cut short ends at the next one
  EXPECT_EQ(h.Objects[3].Id, "last");
}

// Tags that never close, one after another: each is read once (this took
// minutes when every tag ran to the page's one ">" at the end).
TEST(PageHead, UnclosedTagsAreReadInOnePass) {
  std::string page = "<head>";
  for (int i = 0; i < 100000; ++i) page += "<meta name=a <object id=b ";
  page += ">";
  const vx::TPageHead h = vx::ReadPageHead(page);
  EXPECT_FALSE(h.Exercise);
  EXPECT_EQ(h.Objects.size(), 100000u);
}

}  // namespace
