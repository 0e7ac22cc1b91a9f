// The one reader of a course page's head (title, exercise, embedded
// controls) and the one scan of a course's folders built on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/model/CourseScan.h"
#include "common/model/PageHead.h"
#include "platform/Text.h"

namespace {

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
      // Declared charsets: UTF-8 converted, windows-1251 taken as it is, either form of the declaration.
      {"<meta http-equiv=Content-Type content='text/html; charset=UTF-8'><title>Угол</title>", "Угол", false},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"><title>\xD3\xE3\xEE\xEB</title>",
       "Угол", false},
      {"<meta charset=\"cp1251\"><title>&mdash;&nbsp;&amp;</title>", "— &", false},
      {"<html><head></head></html>", "", false},  // no title
      {"<title></title><meta name=vexlo-exercise content=x.spa>", "", true},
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

// The exercise file's name is in the code page whatever the page's encoding.
TEST(PageHead, ExerciseFileInTheCodePage) {
  EXPECT_EQ(vx::ToUtf8(vx::ReadPageHead("<meta charset=utf-8><meta name=vexlo-exercise content=\"Задача.geo\">").ExerciseFile),
            "Задача.geo");
  EXPECT_EQ(vx::ToUtf8(vx::ReadPageHead("<meta charset=windows-1251><meta name=vexlo-exercise content=\"\xC7.geo\">")
                           .ExerciseFile),
            "З.geo");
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


// A course folder of the test's own, gone afterwards.
struct ScratchCourse {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("vexlo-scan-" + std::to_string(::getpid()));
  ScratchCourse() { std::filesystem::remove_all(root); }
  ~ScratchCourse() { std::filesystem::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
};

// A scratch course: sections and topics named by their index pages in
// either encoding, pages by their titles, an index page that names an
// exercise counted as a page, hidden entries left out.
TEST(CourseScan, TitlesPagesAndExercises) {
  ScratchCourse course;
  const std::filesystem::path& root = course.root;
  const auto write = [&](const std::string& rel, const std::string& text) { course.Write(rel, text); };
  write("Content/index.htm", "<title>Курс</title>");
  write("Content/algebra/index.htm", "<meta charset=utf-8><title>Алгебра &amp; начала</title>");
  write("Content/algebra/equations/INDEX.HTM", "<title>\xD3\xF0\xE0\xE2\xED\xE5\xED\xE8\xFF</title>");
  write("Content/algebra/equations/Linear.htm", "<title>Линейные</title><meta name=vexlo-exercise content=l.geo>");
  write("Content/algebra/equations/area.html", "<p>no head</p>");
  write("Content/algebra/equations/.hidden.htm", "<title>hidden</title>");
  write("Content/geometry/lines/index.htm", "<title>Прямые</title><meta name=vexlo-exercise content=i.geo>");
  const vx::TCourseScan scan = vx::ScanCourse(root);
  EXPECT_EQ(scan.Content, "Content");
  EXPECT_EQ(vx::ToUtf8(scan.Title), "Курс");
  ASSERT_EQ(scan.Sections.size(), 2u);
  const vx::TScannedSection& alg = scan.Sections[0];
  EXPECT_EQ(vx::ToUtf8(alg.Title), "Алгебра & начала");
  ASSERT_EQ(alg.Topics.size(), 1u);
  EXPECT_EQ(vx::ToUtf8(alg.Topics[0].Title), "Уравнения");
  ASSERT_EQ(alg.Topics[0].Pages.size(), 2u);  // by name, letter case aside; the index page names the topic
  EXPECT_EQ(alg.Topics[0].Pages[0].Title, "area");
  EXPECT_FALSE(alg.Topics[0].Pages[0].Head.Exercise);
  EXPECT_EQ(vx::ToUtf8(alg.Topics[0].Pages[1].Title), "Линейные");
  EXPECT_EQ(alg.Topics[0].Pages[1].Head.ExerciseFile, "l.geo");
  const vx::TScannedSection& geo = scan.Sections[1];
  EXPECT_EQ(geo.Title, "geometry");  // no index page: the folder name
  ASSERT_EQ(geo.Topics[0].Pages.size(), 1u);
  EXPECT_EQ(geo.Topics[0].Pages[0].Name, "index.htm");
  EXPECT_EQ(vx::ScanCourse(root, "GEOMETRY").Sections.size(), 1u);
  EXPECT_TRUE(vx::ScanCourse(root / "Content").Sections.empty());
}

// The start page's list of contents orders sections, topics and pages; what
// it does not link to follows by name; links elsewhere count for nothing.
TEST(CourseScan, TheStartPagesLinksGiveTheOrder) {
  ScratchCourse course;
  const std::filesystem::path& root = course.root;
  const auto write = [&](const std::string& rel, const std::string& text) { course.Write(rel, text); };
  write("content/index.htm",
        "<title>Курс</title><a href='https://site/algebra/eq/a.htm'>elsewhere</a>"
        "<a HREF = \"Space/b/two.htm?user=anna\">2</a> <a href=geometry/lines/z.htm#top>z</a>"
        "<a href=\"../algebra/eq/a.htm\">outside</a><a href=\"space/a/one.htm\">1</a><a href=\"");
  for (const char* page : {"algebra/eq/a.htm", "geometry/lines/a.htm", "geometry/lines/z.htm", "space/a/one.htm",
                           "space/b/one.htm", "space/b/two.htm"})
    write(std::string("content/") + page, "<title>p</title>");
  const vx::TCourseScan scan = vx::ScanCourse(root);
  std::vector<std::string> order;
  for (const auto& s : scan.Sections)
    for (const auto& t : s.Topics)
      for (const auto& p : t.Pages) order.push_back(s.Name + "/" + t.Name + "/" + p.Name);
  EXPECT_EQ(order, (std::vector<std::string>{"space/b/two.htm", "space/b/one.htm", "space/a/one.htm",
                                             "geometry/lines/z.htm", "geometry/lines/a.htm", "algebra/eq/a.htm"}));
}

}  // namespace
