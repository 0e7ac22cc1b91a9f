// The player panel as a formula answer box: Frm put and get, the widget, Off.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "formula/widgets/BulFormula.h"
#include "formula/widgets/FormulaEditor.h"
#include "platform/Errors.h"
#include "player/Vexlo.h"

namespace vx {
namespace {

class FormulaMode : public ::testing::Test {
 protected:
  void SetUp() override {
    player = std::make_unique<TVexlo>();
    player->resize(300, 80);
    player->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(player.get()));
  }

  // Clicks the formula; types `keys` and Enter in the editor if it opens.
  bool ClickAndType(const QString& keys) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<TfmFormulaEditor*>(QApplication::activeModalWidget());
      if (!editor) return;
      opened = true;
      QTest::keyClicks(editor, keys);
      QTest::keyClick(editor, Qt::Key_Return);
    });
    QTest::mouseClick(player->FormulaBox, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::qWait(1);
    return opened;
  }

  std::unique_ptr<TVexlo> player;
};

TEST_F(FormulaMode, FrmBeforeAnyAssignmentFails) {
  EXPECT_THROW(player->Frm(), EVexloError);
  EXPECT_EQ(player->FormulaBox, nullptr);
  player->Off();  // no widget to lock: nothing happens
}

TEST_F(FormulaMode, TwoAssignmentsMakeOneWidget) {
  player->SetFrm("[x]");
  TBulFormula* box = player->FormulaBox;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(player->Mode, "formula");
  EXPECT_EQ(player->FormulaObject, box->Formula.get());
  player->SetFrm("[drob[1][2]]");
  EXPECT_EQ(player->FormulaBox, box);
  EXPECT_EQ(player->findChildren<TBulFormula*>().size(), 1);
  EXPECT_EQ(player->Frm(), "[drob[1][2]]");
  EXPECT_EQ(player->FrmText, "[drob[1][2]]");
  // It fills the panel, in the panel's colour and font.
  EXPECT_TRUE(box->isVisible());
  EXPECT_GE(box->width(), player->width() - 2);
  EXPECT_EQ(box->Color(), player->Color());
  EXPECT_EQ(box->CanvasFont().Name, "Times New Roman");
  EXPECT_EQ(box->CanvasFont().Size(), 12);
  EXPECT_EQ(player->font().pointSize(), 12);
}

TEST_F(FormulaMode, FrmGivesTheEditedMarkupAndOffLocks) {
  player->SetFrm("[]");
  EXPECT_TRUE(ClickAndType("12/"));
  EXPECT_EQ(player->Frm(), "[[drob[12][]]]");
  EXPECT_EQ(player->FrmText, "[]") << "the assigned text is remembered";

  player->Off();
  EXPECT_TRUE(player->FormulaBox->IsLocked());
  EXPECT_FALSE(ClickAndType("3"));
  EXPECT_EQ(player->Frm(), "[[drob[12][]]]") << "still answers after Off";

  // A later assignment still replaces the markup of the locked widget.
  player->SetFrm("[y]");
  EXPECT_EQ(player->Frm(), "[y]");
}

TEST_F(FormulaMode, OffDoesNotLockOnceThePageChangedTheMode) {
  player->SetFrm("[x]");
  player->SetType("checker");
  player->Off();
  EXPECT_FALSE(player->FormulaBox->IsLocked());
  EXPECT_TRUE(ClickAndType("1"));
}

}  // namespace
}  // namespace vx
