// The author's panel beside the geometry form, offscreen: the formulas'
// values following the board, saving the board and the formulas, checking
// as the pupil would without losing the author's board, and examples kept
// as course tests.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/form/CnsGeo.h"
#include "geometry/form/GeoAuthorPanel.h"
#include "geometry/model/GeoEngine.h"
#include "geometry/model/GeoFile.h"
#include "platform/Text.h"
#include "support/TestFolder.h"

namespace vx::geo {
namespace {

using TTarget = TGeoAuthorPanel::TTarget;

// The triangle A(0,0), B(4,0), C(0,3) with its sides AB and BC.
const char kTriangle[] =
    "40 0 0 0 0\r\nTPoint: 0 0 -1 -1 0 -1 0  1 A\r\nTPoint: 4 0 -1 -1 0 -1 0  1 B\r\n"
    "TPoint: 0 3 -1 -1 0 -1 0  1 C\r\nTSegment: 0 1 0 1 \r\nTSegment: 1 2 0 1 \r\n";

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class AuthorPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Write("ex.files/ex.geo", kTriangle);
    exercise = t("ex.files/ex.geo");
  }
  // The form on the exercise and the panel beside it.
  void Open() {
    form = std::make_unique<TfmCnsGeo>();
    form->PlaySounds = false;
    form->CnsFile = exercise;
    form->LoadFile(exercise);
    panel = std::make_unique<TGeoAuthorPanel>(*form);
    panel->Timer->stop();  // the tests refresh by the board's signals
  }
  TGeoDocument& doc() { return form->Geo->Document(); }
  void MovePoint(int index, double x, double y) {
    auto* p = dynamic_cast<TPoint*>(doc().Objects().at(index));
    p->X = x;
    p->Y = y;
    UpdateAll(doc());
    emit form->Geo->Edited();  // as a drag ends
  }
  void SetFormula(int row, const char* text) { panel->tbCriteria->item(row, 0)->setText(U(text)); }

  TestFolder t;
  std::string exercise;
  std::unique_ptr<TfmCnsGeo> form;
  std::unique_ptr<TGeoAuthorPanel> panel;
};

TEST_F(AuthorPanelTest, FormulaValuesFollowTheBoardAndTheEdits) {
  t.Write("ex.files/ex.geo.2", "[AB-4]\r\n\r\n[AC-BC]0.01\r\n[AM]\r\n[AB/(AC-3)]\r\n");
  Open();
  ASSERT_EQ(panel->tbCriteria->rowCount(), 4);  // the blank line is no formula
  const char* before[] = {"0,0000 — выполнено", "-2,0000 — не выполнено", "нет точки M",
                          "не вычисляется: "};
  for (int row = 0; row < 4; ++row)
    EXPECT_TRUE(panel->ValueText(row).startsWith(U(before[row]))) << row << ": " << panel->ValueText(row).toStdString();

  MovePoint(1, 3, 0);  // B to (3, 0): AB 3, BC the square root of 18
  EXPECT_EQ(panel->ValueText(0), U("-1,0000 — не выполнено"));
  EXPECT_EQ(panel->ValueText(1), U("-1,2426 — не выполнено"));

  SetFormula(0, "[AB-3]");
  EXPECT_EQ(panel->ValueText(0), U("0,0000 — выполнено"));
  SetFormula(2, "[sqrt(AB)]");  // a structure of the markup typed as text
  EXPECT_TRUE(panel->ValueText(2).startsWith(U("не читается: "))) << panel->ValueText(2).toStdString();
  panel->AddCriterion(Cp("[BC-AC]"));
  EXPECT_EQ(panel->ValueText(4), U("1,2426 — не выполнено"));
}

TEST_F(AuthorPanelTest, TheBoardIsSavedAsTheExerciseOrTheCompanionAsked) {
  t.Write("ex.files/ex.geo", std::string(kTriangle) + "Disabled: 221 222\r\n");
  Open();
  // The tools switched off for the pupil are the author's, and stay off in the exercise.
  for (QAction* a : form->mnCons->actions()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  EXPECT_TRUE(form->btCons->isEnabled());
  MovePoint(2, 0, 5);
  const std::string board = SaveToText(doc());
  const struct {
    TTarget target;
    const char* file;
  } cases[] = {{TTarget::Flags, "ex.geo.1"},    {TTarget::Prompt, "ex.geo.prompt"},
               {TTarget::Solution, "ex.geo.6"}, {TTarget::Reference, "ex.geo.3"},
               {TTarget::Exercise, "ex.geo"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(panel->SaveAs(c.target)) << c.file;
    EXPECT_EQ(t.Read(std::string("ex.files/") + c.file), board) << c.file;
    EXPECT_TRUE(panel->lbStatus->text().startsWith(U("Сохранено: "))) << panel->lbStatus->text().toStdString();
  }
  EXPECT_NE(t.Read("ex.files/ex.geo").find("Disabled: 221 222"), std::string::npos);
}

TEST_F(AuthorPanelTest, FormulasAreSavedOnlyWhenTheyRead) {
  t.Write("ex.files/ex.geo.2", "[AB-4]\r\n");
  Open();
  panel->AddCriterion(Cp("[AC-3]0.01"));
  EXPECT_TRUE(panel->SaveCriteria());
  EXPECT_EQ(t.Read("ex.files/ex.geo.2"), "[AB-4]\r\n[AC-3]0.01\r\n");

  panel->AddCriterion(Cp("[sqrt(AB)]"));  // the check could not read the file any more
  EXPECT_FALSE(panel->SaveCriteria());
  EXPECT_EQ(t.Read("ex.files/ex.geo.2"), "[AB-4]\r\n[AC-3]0.01\r\n");
  EXPECT_TRUE(panel->lbStatus->text().startsWith(U("Формулы не сохранены: «[sqrt(AB)]» не читается")))
      << panel->lbStatus->text().toStdString();

  panel->tbCriteria->setRowCount(0);
  EXPECT_TRUE(panel->SaveCriteria());
  EXPECT_FALSE(t.Exists("ex.files/ex.geo.2"));
}

TEST_F(AuthorPanelTest, CheckingAsThePupilGradesACopyOfTheBoard) {
  t.Write("ex.files/ex.geo.2", "[AB-4]\r\n");
  // A model answer the check puts in place of the pupil's board: the
  // author's board stays.
  t.Write("ex.files/ex.geo.6", "40 0 0 0 0\r\nTPoint: 9 9 -1 -1 0 -1 0  1 Z\r\n");
  Open();
  const std::string board = SaveToText(doc());
  EXPECT_EQ(panel->CheckAsPupil(), 1);
  EXPECT_EQ(panel->LastVerdict(), "Чертеж верный");
  EXPECT_EQ(panel->lbVerdict->text(), U("Код 1: «Чертеж верный»"));
  EXPECT_EQ(SaveToText(doc()), board);
  EXPECT_EQ(form->pnResult->text(), U("Чертеж верный"));

  MovePoint(1, 5, 0);
  SetFormula(0, "[AB-5]");  // edited, not saved: the check goes by the file
  EXPECT_EQ(panel->CheckAsPupil(), 2);
  EXPECT_TRUE(panel->lbVerdict->text().startsWith(
      U("Код 2: «Исправьте ошибку» — AB не равно 4 (проверено по сохранённым")))
      << panel->lbVerdict->text().toStdString();

  t.Write("ex.files/ex.geo.2", "[AB-\r\n");
  EXPECT_EQ(panel->CheckAsPupil(), -1);
  EXPECT_TRUE(panel->lbVerdict->text().startsWith(U("Проверка не проходит: ")))
      << panel->lbVerdict->text().toStdString();
}

TEST_F(AuthorPanelTest, AnExampleIsTheBoardWithTheCodeItGotAndNeverReplacesAnother) {
  t.Write("ex.files/ex.geo.2", "[AB-4]\r\n");
  Open();
  EXPECT_EQ(panel->FreeExampleName(), "пример-1");
  ASSERT_TRUE(panel->SaveExample("верно"));
  EXPECT_EQ(t.Read("ex.files/tests/верно.geo"), SaveToText(doc()));
  EXPECT_EQ(t.Read("ex.files/tests/верно.expect"), "1\r\nЧертеж верный\r\n");

  MovePoint(1, 5, 0);
  panel->AskExampleName = [](std::string& name) {
    EXPECT_EQ(name, "пример-1");
    name = "long_AB";
    return true;
  };
  panel->btExample->click();
  EXPECT_EQ(t.Read("ex.files/tests/long_AB.expect"), "2\r\nИсправьте ошибку\r\n");
  EXPECT_TRUE(t.Read("ex.files/tests/long_AB.geo").find("TPoint: 5 0") != std::string::npos);

  // A taken name, a name that is no plain file name, criteria that cannot
  // grade: nothing written.
  for (const char* name : {"верно", "../ex", "a b", ""}) EXPECT_FALSE(panel->SaveExample(name)) << name;
  EXPECT_EQ(t.Read("ex.files/tests/верно.expect"), "1\r\nЧертеж верный\r\n");
  t.Write("ex.files/ex.geo.2", "[AB-\r\n");
  EXPECT_FALSE(panel->SaveExample("broken"));
  EXPECT_FALSE(t.Exists("ex.files/tests/broken.geo"));
  EXPECT_FALSE(t.Exists("ex.files/tests/broken.expect"));
}

}  // namespace
}  // namespace vx::geo
