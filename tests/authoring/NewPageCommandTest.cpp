// vexlo new-page run as an author runs it: the files of each type of page,
// the exercise it writes opening in the player, and the refusals that keep
// what exists.
#include <gtest/gtest.h>

#include <string>

#include "support/RunVexlo.h"
#include "support/TestFolder.h"

namespace {

using vexlo_test::Has;
using vexlo_test::Outcome;
using vexlo_test::Quote;

// rel is quoted here but options goes in as written, so a value with blanks, & or < must bring its
// own quotes, as the title 'Углы & <стороны>' does.
Outcome NewPage(const TestFolder& t, const std::string& rel, const std::string& options) {
  return vexlo_test::RunVexlo("new-page " + Quote(t(rel)) + " " + options);
}

TEST(NewPage, EachTypeGetsAPageAndAnEmptyExerciseThatThePlayerOpens) {
  TestFolder t;
  // An empty start matches any contents, so for those types only the existence of the exercise
  // file is checked.
  const struct {
    const char* type;
    const char* exercise;  // in NAME.files/
    const char* start;     // how the file begins
  } cases[] = {{"geo", "p.geo", ""},   {"spa", "p.spa", ""},    {"ezk", "p.ezk", ""},
               {"tng", "p.tng", ""},   {"swf", "p.swf", "FWS"}, {"htm", "p.htm", "<!DOCTYPE html>"},
               {"answers", "ra.1", "x=\r\n"}};
  // Each type gets its own topic in one shared section, so the page name p never collides. From
  // the second round on, the section's index and player.js already exist, and the command must
  // still succeed.
  for (const auto& c : cases) {
    const std::string topic = std::string("content/sec/") + c.type + "/";
    const Outcome r = NewPage(t, topic + "p", std::string("--type ") + c.type + " --title 'Углы & <стороны>'");
    ASSERT_EQ(r.rc, 0) << c.type << "\n" << r.out;
    const std::string page = t.Read(topic + "p.htm");
    EXPECT_TRUE(Has(page, "<title>Углы &amp; &lt;стороны&gt;</title>")) << page;
    EXPECT_TRUE(Has(page, "classid=\"clsid:3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35\"")) << page;
    EXPECT_TRUE(Has(page, "<script src=\"../../player.js\"></script>")) << page;
    EXPECT_TRUE(Has(page, "<p id=\"buttons\"></p>")) << page;
    const bool answers = std::string(c.type) == "answers";
    // Comparing with !answers checks both directions: six types must name their exercise in the
    // meta tag, and an answers page must not have that tag.
    EXPECT_EQ(Has(page, std::string("<meta name=\"vexlo-exercise\" content=\"") + c.exercise + "\">"), !answers)
        << page;
    // The counterpart of the meta tag: only the answers page calls answersPage.
    EXPECT_EQ(Has(page, "answersPage(check, restore);"), answers) << page;
    ASSERT_TRUE(t.Exists(topic + "p.files/" + c.exercise)) << c.type;
    EXPECT_EQ(t.Read(topic + "p.files/" + c.exercise).rfind(c.start, 0), 0u) << c.type;
    // The topic's own page, named after its folder.
    EXPECT_TRUE(Has(t.Read(topic + "index.htm"), std::string("<title>") + c.type + "</title>")) << c.type;
  }
  // No title was given for the section, so its page takes the folder's name, as the topic pages
  // do.
  EXPECT_TRUE(Has(t.Read("content/sec/index.htm"), "<title>sec</title>"));
  EXPECT_TRUE(Has(t.Read("content/player.js"), "function exercisePage("));
  EXPECT_TRUE(t.Exists("content/course.css"));

  // The empty exercises open in the player (an animation's movie aside: it
  // would only wait for a report).
  for (const char* type : {"geo", "spa", "ezk", "tng"}) {
    // Code 0 is what the player reports for an exercise nobody has worked on; any damage to the
    // empty file would show as another code or exit status.
    const Outcome r = vexlo_test::RunVexlo("check " + Quote(t(std::string("content/sec/") + type + "/p.htm")) +
                                           " p." + type + " --original");
    EXPECT_EQ(r.rc, 0) << type << "\n" << r.out;
    EXPECT_TRUE(Has(r.out, "code: 0\n")) << type << "\n" << r.out;
  }
  // Neither creating the pages nor checking them with --original leaves a pupil's folder behind.
  EXPECT_FALSE(t.Exists("users"));
}

TEST(NewPage, WhatExistsIsKept) {
  TestFolder t;
  t.Write("content/player.js", "// the course's own\n");
  t.Write("content/alg/index.htm", "<title>Алгебра</title>");
  // The type may also be given by its Russian name: тела makes a .spa exercise. The two files
  // written above must survive, while the missing course.css is added beside them.
  ASSERT_EQ(NewPage(t, "content/alg/eq/first", "--type тела").rc, 0);
  EXPECT_EQ(t.Read("content/player.js"), "// the course's own\n");
  EXPECT_EQ(t.Read("content/alg/index.htm"), "<title>Алгебра</title>");
  EXPECT_TRUE(t.Exists("content/alg/eq/first.files/first.spa"));
  EXPECT_TRUE(t.Exists("content/course.css"));

  // A page of that name (any letter case) is refused and nothing changes.
  t.Write("content/alg/eq/first.files/first.spa", "the author's work");
  // Differs from the existing page in letter case, type and the .htm ending, and must still be
  // recognised as the same page. The exercise was rewritten just before, so a fresh empty one over
  // it would be noticed.
  const Outcome again = NewPage(t, "content/alg/eq/FIRST.htm", "--type geo");
  EXPECT_EQ(again.rc, 1) << again.out;
  EXPECT_TRUE(Has(again.out, "уже есть")) << again.out;
  EXPECT_EQ(t.Read("content/alg/eq/first.files/first.spa"), "the author's work");
  EXPECT_FALSE(t.Exists("content/alg/eq/FIRST.files"));
}

// A page belongs at content/SECTION/TOPIC/NAME. "content/top/p" is one level short and gets the
// same message as a path without content. The topic's name obeys the same character rule as the
// page's, and index is taken by the topic's own page.
TEST(NewPage, WrongPlacesNamesAndTypesAreRefusedWithoutWritingAnything) {
  TestFolder t;
  const struct {
    const char* rel;
    const char* options;
    int rc;
    const char* says;
  } cases[] = {
      {"sec/top/p", "--type geo", 1, "нет папки content"},
      {"content/top/p", "--type geo", 1, "нет папки content"},
      {"content/sec/top/a?b", "--type geo", 1, "только буквы, цифры"},
      {"content/sec/top/a=b", "--type geo", 1, "только буквы, цифры"},
      {"content/sec/my topic/p", "--type geo", 1, "только буквы, цифры"},
      {"content/sec/top/.hidden", "--type geo", 1, "только буквы, цифры"},
      {"content/sec/top/index", "--type geo", 1, "страница самой темы"},
      {"content/sec/top/p", "--type pdf", 2, "Вызов: vexlo new-page"},
      {"content/sec/top/p", "", 2, "Вызов: vexlo new-page"},
  };
  for (const auto& c : cases) {
    const Outcome r = NewPage(t, c.rel, c.options);
    EXPECT_EQ(r.rc, c.rc) << c.rel << " " << c.options << "\n" << r.out;
    EXPECT_TRUE(Has(r.out, c.says)) << c.rel << "\n" << r.out;
  }
  // All cases share one folder, so a single leftover from any of them, even an empty content/sec,
  // fails here. The arguments must therefore be checked before the first folder is made.
  EXPECT_TRUE(std::filesystem::is_empty(t.path()));
}

}  // namespace
