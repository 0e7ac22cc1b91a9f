// The frameworks form: rods and ghosts (offering, duplicates both ways round,
// left and right clicks, the ghost rebuild and Id renumbering), turning and
// moving the scene, zooming with RodRadius, the sample or answer companion,
// a scene without its six templates, and a pupil's work from loading to reopening
// through the player panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>

#include "support/TestFolder.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "player/Vexlo.h"
#include "space/form/CnsEzk.h"
#include "support/SendKey.h"
#include "support/SpaceBoard.h"

using namespace vx::space;
using namespace spacetest;

namespace {

constexpr float kL = 60;  // length of the template rods

// The six templates from the origin along +x, -x, +y, -y, +z, -z, all ghosts
// but the first, turned a little so that rods along z show.
std::string Templates(int solidCount = 1) {
  TSpaceScene s;
  const TPoint3D dirs[] = {{kL, 0, 0}, {-kL, 0, 0}, {0, kL, 0}, {0, -kL, 0}, {0, 0, kL}, {0, 0, -kL}};
  for (int i = 0; i < 6; ++i) {
    TCilinder* rod = s.AddCilinder(TfmCnsEzk::kRodColor, {0, 0, 0}, dirs[i], float(TfmCnsEzk::kRodRadius));
    rod->P2 = dirs[i];  // exactly, without the builder's nudge
    rod->Transparent = i >= solidCount;
    rod->Opacity = 0.1f;
  }
  s.RotateAllY(0.4);
  s.RotateAllX(-0.3);
  return s.SaveToText();
}

int Ghosts(const TSpaceScene& s) {
  int n = 0;
  for (const auto& b : s.Bodies()) n += b->Transparent;
  return n;
}

void ExpectIdsAreIndices(const TSpaceScene& s) {
  for (std::size_t i = 0; i < s.Count(); ++i) EXPECT_EQ(s.Body(i)->Id, i);
}

bool Near(const TPoint3D& a, const TPoint3D& b) {
  return std::abs(a.x - b.x) < 1e-2 && std::abs(a.y - b.y) < 1e-2 && std::abs(a.z - b.z) < 1e-2;
}

// Some rod of the scene joins a and b, either way round.
bool HasRod(const TSpaceScene& s, const TPoint3D& a, const TPoint3D& b) {
  for (const auto& body : s.Bodies()) {
    const auto& r = static_cast<const TCilinder&>(*body);
    if ((Near(r.P1, a) && Near(r.P2, b)) || (Near(r.P1, b) && Near(r.P2, a))) return true;
  }
  return false;
}

// The ghosts past the six templates are exactly those the solid rods offer:
// each starts at an end of a solid rod and duplicates nothing, and at every
// end of every solid rod each template direction has its rod.
void ExpectGhostsRebuilt(const TSpaceScene& s) {
  std::vector<TPoint3D> ends, dirs;
  for (std::size_t i = 0; i < s.Count(); ++i) {
    const auto& r = static_cast<const TCilinder&>(*s.Body(i));
    if (i < 6) dirs.push_back({r.P2.x - r.P1.x, r.P2.y - r.P1.y, r.P2.z - r.P1.z});
    if (!r.Transparent) ends.insert(ends.end(), {r.P1, r.P2});
  }
  for (std::size_t i = 6; i < s.Count(); ++i) {
    const auto& g = static_cast<const TCilinder&>(*s.Body(i));
    if (!g.Transparent) continue;
    bool atAnEnd = false;
    for (const TPoint3D& e : ends) atAnEnd = atAnEnd || Near(g.P1, e);
    EXPECT_TRUE(atAnEnd) << "ghost " << i << " belongs to no solid rod";
  }
  for (const TPoint3D& e : ends)
    for (const TPoint3D& d : dirs) EXPECT_TRUE(HasRod(s, e, {e.x + d.x, e.y + d.y, e.z + d.z}));
}

class EzkFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TfmCnsEzk>();
    form->show();
    QApplication::processEvents();
  }
  TSpaceScene& scene() { return form->Space->Scene; }
  void Load(const std::string& text) {
    folder.Write("ex.ezk", text);
    form->LoadFile(folder("ex.ezk"));
  }
  // A click on the body with this index, where it shows on the board.
  void ClickOn(std::size_t index, Qt::MouseButton button) {
    form->Space->Redraw();
    const auto p = PixelOf(*form->Space, int(index));
    ASSERT_TRUE(p.has_value()) << "body " << index << " does not show";
    Click(form->Space, button, *p);
  }
  std::unique_ptr<TfmCnsEzk> form;
  TestFolder folder;
};

}  // namespace

TEST_F(EzkFormTest, StartsWithItsComponents) {
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Каркасы"));
  EXPECT_EQ(form->Space->Tag, 1);
  EXPECT_EQ(form->SpaceSample->Tag, 0);
  EXPECT_FALSE(form->pnSample->isVisible());
  EXPECT_EQ(form->pnTools->geometry(), QRect(3, 3, 54, 150));
  EXPECT_EQ(form->Space->geometry(), QRect(0, 0, 862, 580));
  EXPECT_EQ(form->lbStatus->text(), vx::ToQString(TfmCnsEzk::StatusText()));
  EXPECT_EQ(form->pnPlay->toolTip(), QString::fromUtf8("Запустить демонстрацию"));
  EXPECT_EQ(form->btPlus->toolTip(), QString::fromUtf8("Увеличить (Ctrl +)"));
  EXPECT_EQ(form->Timer->interval(), 50);
  // The sample keeps its place at the top right corner, its title clear of
  // the expand button.
  EXPECT_FALSE(form->pnSample->geometry().intersects(form->pnSize->geometry()));
  form->resize(1000, 700);
  EXPECT_EQ(form->pnSample->geometry(), QRect(1000 - 32 - 4 - 280, 16, 280, 320));
  EXPECT_FALSE(form->pnSample->geometry().intersects(form->pnSize->geometry()));
}

TEST_F(EzkFormTest, ALeftClickOnAGhostMakesItSolidAndOffersGhostsAtItsEnds) {
  Load(Templates());
  EXPECT_DOUBLE_EQ(form->RodRadius, TfmCnsEzk::kRodRadius);
  ASSERT_EQ(scene().Count(), 6u);
  EXPECT_EQ(Ghosts(scene()), 5);  // loading makes no ghosts
  ClickOn(2, Qt::LeftButton);     // the ghost along +y
  EXPECT_FALSE(scene().Body(2)->Transparent);
  // At the origin every direction has its rod; at the far end all but the
  // way back (-y, the rod itself the other way round) get a ghost.
  ASSERT_EQ(scene().Count(), 6u + 5u);
  EXPECT_EQ(Ghosts(scene()), 4 + 5);
  ExpectIdsAreIndices(scene());
  for (std::size_t i = 6; i < scene().Count(); ++i) {
    const auto* g = static_cast<const TCilinder*>(scene().Body(i));
    EXPECT_TRUE(g->Transparent);
    EXPECT_FLOAT_EQ(g->Opacity, 0.1f);
    EXPECT_FLOAT_EQ(g->Radius, float(TfmCnsEzk::kRodRadius));
    EXPECT_EQ(g->Color.ToSystem(), TfmCnsEzk::kRodColor);
  }
  // A right click on a ghost, or any click on the background, changes nothing.
  const std::string before = scene().SaveToText();
  ClickOn(7, Qt::RightButton);
  Click(form->Space, Qt::LeftButton, QPoint(5, 570));
  Click(form->Space, Qt::RightButton, QPoint(5, 570));
  EXPECT_EQ(scene().SaveToText(), before);
}

TEST_F(EzkFormTest, AGhostIsDroppedWhenItDuplicatesARodEitherWayRound) {
  Load(Templates());
  const auto* t = static_cast<const TCilinder*>(scene().Body(0));
  const TPoint3D d{t->P2.x - t->P1.x, t->P2.y - t->P1.y, t->P2.z - t->P1.z};
  // A solid rod from Q to Q + d: at Q, the ghost along template 0 is the rod
  // itself (same way round); at Q + d, the ghost along template 1 (-d) is the
  // rod the other way round.
  const TPoint3D q{100, 50, 0}, e{q.x + d.x, q.y + d.y, q.z + d.z};
  form->AddRod(false, q, e);
  EXPECT_EQ(scene().Count(), 6u + 1u + 5u + 5u);
  for (std::size_t i = 7; i < scene().Count(); ++i)
    EXPECT_FALSE(form->Duplicates(static_cast<const TCilinder&>(*scene().Body(i))));
  // Offering again at Q adds nothing: every ghost there exists.
  form->OfferGhosts(q);
  EXPECT_EQ(scene().Count(), 17u);
  ExpectIdsAreIndices(scene());
}

TEST_F(EzkFormTest, RightClicksRemoveRodsTurnTemplatesIntoGhostsAndRebuildTheGhosts) {
  Load(Templates());
  ClickOn(2, Qt::LeftButton);  // +y solid: 11 bodies
  ClickOn(4, Qt::LeftButton);  // +z solid
  // Make rods past the templates solid until the scene has at least 20 bodies
  // and rod 9 is solid.
  for (std::size_t i = 6; scene().Count() < 20 || scene().Body(9)->Transparent; ++i) {
    ASSERT_LT(i, scene().Count());
    if (scene().Body(i)->Transparent) ClickOn(i, Qt::LeftButton);
  }
  ASSERT_FALSE(scene().Body(9)->Transparent);
  const std::size_t solidsBefore = scene().Count() - std::size_t(Ghosts(scene()));

  ClickOn(9, Qt::RightButton);
  ExpectIdsAreIndices(scene());
  EXPECT_EQ(scene().Count() - std::size_t(Ghosts(scene())), solidsBefore - 1);
  ExpectGhostsRebuilt(scene());

  // Template rod 2 (solid) turns back into a ghost and stays at index 2.
  TObject3D* t2 = scene().Body(2);
  ClickOn(2, Qt::RightButton);
  EXPECT_EQ(scene().Body(2), t2);
  EXPECT_TRUE(t2->Transparent);
  ExpectIdsAreIndices(scene());
  ExpectGhostsRebuilt(scene());
}

TEST_F(EzkFormTest, TheMouseTurnsAndMovesTheWholeScene) {
  Load(Templates());
  const auto* t = static_cast<const TCilinder*>(scene().Body(0));
  const TPoint3D p2 = t->P2;
  Press(form->Space, Qt::RightButton, QPoint(400, 500));
  Move(form->Space, Qt::RightButton, QPoint(300, 500));  // +1 radian about y
  Release(form->Space, Qt::RightButton, QPoint(300, 500));
  EXPECT_NEAR(t->P2.x, std::cos(1.0) * p2.x + std::sin(1.0) * p2.z, 1e-3);
  EXPECT_NEAR(t->P2.y, p2.y, 1e-3);
  const TPoint3D turned = t->P2;
  Press(form->Space, Qt::LeftButton, QPoint(400, 500));
  Move(form->Space, Qt::LeftButton, QPoint(410, 480));
  Move(form->Space, Qt::NoButton, QPoint(50, 50));  // a move without a button changes nothing
  EXPECT_NEAR(t->P2.x, turned.x + 10, 1e-3);
  EXPECT_NEAR(t->P2.y, turned.y - 20, 1e-3);
  EXPECT_EQ(form->LastX, 50);
}

TEST_F(EzkFormTest, ZoomButtonsStepAtOnceAndRepeatWhileHeld) {
  Load(Templates());
  const auto* t = static_cast<const TCilinder*>(scene().Body(0));
  const double len = Distance(t->P1, t->P2);
  form->btPlus->pressed();  // one step at once
  EXPECT_TRUE(form->Timer->isActive());
  for (int i = 1; i < 10; ++i) form->TimerTimer();
  form->btPlus->released();
  EXPECT_FALSE(form->Timer->isActive());
  const double k = std::pow(1.1, 10);  // about 2.594
  EXPECT_NEAR(Distance(t->P1, t->P2), len * k, len * k * 1e-5);
  EXPECT_NEAR(t->Radius, TfmCnsEzk::kRodRadius * k, 1e-3);
  EXPECT_NEAR(form->RodRadius, TfmCnsEzk::kRodRadius * k, 1e-9);
  // New rods keep the thickness of the old ones.
  ClickOn(2, Qt::LeftButton);
  EXPECT_NEAR(static_cast<const TCilinder*>(scene().Body(6))->Radius, t->Radius, 1e-3);

  SendKey(form.get(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(form->RodRadius, TfmCnsEzk::kRodRadius * k / 1.1, 1e-9);
  SendKey(form.get(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_NEAR(form->RodRadius, TfmCnsEzk::kRodRadius * k, 1e-9);
}

TEST_F(EzkFormTest, TheSampleWinsOverTheAnswerAndTravelsWithTheWork) {
  TSpaceScene sample, answer;
  sample.AddCilinder(0xFF, {0, 0, 0}, {50, 0, 0}, 5);
  answer.AddSphere(0xFF, 0, 0, 0, 30);
  folder.Write("ex.ezk.answer", answer.SaveToText());
  Load(Templates());
  EXPECT_EQ(form->SampleMode, 2);
  EXPECT_FALSE(form->pnSample->isVisible());
  form->SaveFile(folder("work.ezk"));
  EXPECT_EQ(folder.Read("work.ezk.answer"), answer.SaveToText());
  EXPECT_FALSE(folder.Exists("work.ezk.sample"));

  folder.Write("ex.ezk.sample", sample.SaveToText());
  Load(Templates());
  EXPECT_EQ(form->SampleMode, 1);
  EXPECT_TRUE(form->pnSample->isVisible());
  EXPECT_EQ(form->SpaceSample->Scene.SaveToText(), sample.SaveToText());
  form->SaveFile(folder("work2.ezk"));
  EXPECT_EQ(folder.Read("work2.ezk.sample"), sample.SaveToText());
  EXPECT_FALSE(folder.Exists("work2.ezk.answer"));

  // A sample that cannot be read: the exercise works on, the status line
  // names the file as the system writes it, and the file is never written
  // over; saved elsewhere, it travels unchanged with the work.
  folder.Write("ex.ezk.sample", "not a scene");
  std::filesystem::remove(folder("ex.ezk.answer"));
  Load(Templates());
  EXPECT_EQ(form->SampleMode, 1);
  EXPECT_EQ(form->SpaceSample->Scene.Count(), 0u);
  const QString status = form->lbStatus->text();
  EXPECT_TRUE(status.startsWith(QString::fromUtf8("Образец повреждён: "))) << status.toStdString();
  EXPECT_TRUE(status.contains(QString::fromStdString(std::filesystem::path(folder("ex.ezk.sample")).string())))
      << status.toStdString();
  form->SaveFile(folder("ex.ezk"));
  EXPECT_EQ(folder.Read("ex.ezk.sample"), "not a scene");
  form->SaveFile(folder("work3.ezk"));
  EXPECT_EQ(folder.Read("work3.ezk.sample"), "not a scene");
}

TEST_F(EzkFormTest, WithAnAnswerCheckGradesTheSolidRodsHoweverTheSceneIsTurned) {
  Load(Templates());
  EXPECT_EQ(form->Check(), 0);  // no answer: nothing to check
  EXPECT_FALSE(form->pnResult->isVisible());

  folder.Write("ex.ezk.answer", Templates());  // the answer: the given rod alone
  Load(Templates());
  form->Space->Scene.RotateAllY(0.8);  // the pupil turned and zoomed the scene
  form->Space->Scene.ScaleAll(1.1);
  EXPECT_EQ(form->Check(), 1);
  EXPECT_EQ(form->pnResult->text(), QString::fromUtf8("Каркас верный"));
  ClickOn(2, Qt::LeftButton);  // one rod more than the answer has
  EXPECT_EQ(form->Check(), 2);
  EXPECT_EQ(form->pnResult->text(),
            QString::fromUtf8("Каркас не совпадает с ответом: лишних стержней 1, недостающих 0"));

  // Work saved before the exercise had its answer is graded by it too.
  folder.Write("work.ezk", Templates());
  form->CnsFile = folder("ex.ezk");
  form->LoadFile(folder("work.ezk"));
  EXPECT_EQ(form->SampleMode, 0);
  EXPECT_EQ(form->Check(), 1);
  form->SaveFile(folder("work.ezk"));
  EXPECT_EQ(folder.Read("work.ezk.answer"), folder.Read("ex.ezk.answer"));
}

TEST_F(EzkFormTest, ASceneWithoutSixTemplateRodsOffersOnlyAlongThoseItHas) {
  // Three rods, the first solid: ghosts come only along the three.
  TSpaceScene s;
  s.LoadFromText(Templates(3));
  while (s.Count() > 3) s.Remove(s.Count() - 1);
  s.Body(2)->Transparent = true;
  Load(s.SaveToText());
  EXPECT_EQ(form->TemplateCount, 3);
  EXPECT_EQ(form->lbStatus->text(), vx::ToQString(TfmCnsEzk::NoTemplatesText()));
  ClickOn(2, Qt::LeftButton);  // +y
  EXPECT_EQ(scene().Count(), 3u + 3u);  // at its far end: +x, -x and +y (there is no -y)
  // A sphere among the first six: loaded, no ghost along it.
  TSpaceScene m;
  m.LoadFromText(Templates());
  m.Remove(5);
  m.AddSphere(0xFF, 200, 0, 0, 20);
  Load(m.SaveToText());
  EXPECT_EQ(form->TemplateCount, 6);
  EXPECT_EQ(form->lbStatus->text(), vx::ToQString(TfmCnsEzk::NoTemplatesText()));
  ClickOn(2, Qt::LeftButton);
  EXPECT_EQ(scene().Count(), 6u + 4u);  // +x, -x, +y, +z (-y is the way back, there is no -z)
  // An empty scene loads too, and a click does nothing.
  Load("0\r\n");
  Click(form->Space, Qt::LeftButton, QPoint(400, 300));
  EXPECT_EQ(scene().Count(), 0u);
  // Normal templates bring the normal status line back.
  Load(Templates());
  EXPECT_EQ(form->lbStatus->text(), vx::ToQString(TfmCnsEzk::StatusText()));
}

// A pupil's work from loading to reopening, through the player panel, with
// an answer companion.
TEST(EzkThroughThePanel, LoadAddSaveReopenWithTheAnswerBesideTheWork) {
  TestFolder course;
  TSpaceScene answer;
  answer.AddSphere(0xFF, 0, 0, 0, 30);
  course.Write("content/fw/t1/page.htm", "<html></html>");
  course.Write("content/fw/t1/page.files/ex.ezk", Templates());
  course.Write("content/fw/t1/page.files/ex.ezk.answer", answer.SaveToText());
  const std::string page = "file://" + course("content/fw/t1/page.htm");

  auto player = std::make_unique<vx::TVexlo>();
  player->resize(862, 602);
  player->show();
  player->Load("ex.ezk", page, "pupil");
  auto* form = dynamic_cast<TfmCnsEzk*>(player->Form.data());
  ASSERT_NE(form, nullptr);
  QApplication::processEvents();
  form->Space->Redraw();
  const auto p = PixelOf(*form->Space, 2);
  ASSERT_TRUE(p.has_value());
  Click(form->Space, Qt::LeftButton, *p);
  ASSERT_EQ(form->Space->Scene.Count(), 11u);
  const std::string work = form->Space->Scene.SaveToText();

  player->Save();
  EXPECT_EQ(course.Read("users/pupil/fw/t1/page.files/ex.ezk"), work);
  EXPECT_EQ(course.Read("users/pupil/fw/t1/page.files/ex.ezk.answer"), answer.SaveToText());
  player->Load("ex.ezk", page, "pupil");
  form = dynamic_cast<TfmCnsEzk*>(player->Form.data());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Space->Scene.SaveToText(), work);
  EXPECT_EQ(form->SampleMode, 2);
}
