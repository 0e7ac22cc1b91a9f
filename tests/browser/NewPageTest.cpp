// Pages that vexlo new-page writes, opened in the browser as a pupil opens
// them: the page's script loads its empty exercise into the player, or
// grades typed answers once the author has filled in the right one.
#include "BrowserFixture.h"
#include "support/RunVexlo.h"

using namespace vexlo_test;

namespace {

// Looks through descendants at any depth, but not at root itself. Only the end of the class name
// is compared, so a namespace in front of it does not matter.
bool HasChildOfClass(QWidget* root, const char* className) {
  for (QWidget* w : root->findChildren<QWidget*>())
    if (QString(w->metaObject()->className()).endsWith(className)) return true;
  return false;
}

TEST_F(BrowserTest, NewPagesOfEveryTypeLoadTheirExerciseInThePlayer) {
  // Pairs each page type with the class of the form that must appear inside the control; for htm
  // the two names differ.
  const struct {
    const char* type;
    const char* form;
  } cases[] = {{"geo", "TfmCnsGeo"}, {"spa", "TfmCnsSpa"}, {"ezk", "TfmCnsEzk"},
               {"tng", "TfmCnsTng"}, {"swf", "TfmCnsSwf"}, {"htm", "TfmCnsExl"}};
  window->SetPupil("author");
  for (const auto& c : cases) {
    const std::string name = std::string("new-") + c.type;
    // The page's path goes to the command without an extension, while opening it below needs .htm
    // added.
    const Outcome made = RunVexlo("new-page " + Quote(Page("made/fresh/" + name).string()) + " --type " + c.type +
                                  " --title " + Quote(std::string("Новая ") + c.type));
    // A failed command ends the whole test here, since there would be no page to open; the later
    // types are then not tried.
    ASSERT_EQ(made.rc, 0) << made.out;
    OpenPage("made/fresh/" + name + ".htm");
    EXPECT_EQ(Value("document.title"), QString::fromUtf8("Новая ") + c.type);
    ASSERT_EQ(Controls().Count(), 1) << c.type;
    QWidget* control = ControlWindow();
    ASSERT_NE(control, nullptr) << c.type;
    EXPECT_EQ(control->size(), QSize(862, 602)) << c.type;
    EXPECT_TRUE(HasChildOfClass(control, c.form)) << c.type;
    EXPECT_TRUE(Value("document.getElementById('buttons').innerText").contains(QString::fromUtf8("Проверить")))
        << c.type;
  }
}

TEST_F(BrowserTest, ANewAnswersPageGradesTheAnswerTheAuthorFilledIn) {
  const Outcome made = RunVexlo("new-page " + Quote(Page("made/fresh/sum").string()) + " --type ответы");
  ASSERT_EQ(made.rc, 0) << made.out;
  // Opening the stream empties the file first, so x=12 is its only answer. The key is the id of
  // the input field that the script fills in below.
  std::ofstream(Page("made/fresh/sum.files/ra.1"), std::ios::binary) << "x=12\r\n";
  window->SetPupil("author");
  OpenPage("made/fresh/sum.htm");
  Value("document.getElementById('x').value = '11'; check();");
  EXPECT_EQ(Value("document.getElementById('result').innerText"), QString::fromUtf8("Неверных ответов: 1."));
  // The same page is graded again without a reload, so the new verdict must replace the one for
  // 11.
  Value("document.getElementById('x').value = '12'; check();");
  EXPECT_EQ(Value("document.getElementById('result').innerText"), QString::fromUtf8("Верно!"));
  // The entry names the page by its path inside the course, with backslashes and no extension.
  EXPECT_NE(Results("author").find("made\\fresh\\sum=1"), std::string::npos) << Results("author");
}

}  // namespace
