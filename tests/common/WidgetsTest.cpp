// The shared widgets: the panel's layout, the message popup, the tool
// palette and the values window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "common/widgets/FormValues.h"
#include "common/widgets/Mess.h"
#include "common/widgets/MyPanel.h"
#include "common/widgets/MyToolBar.h"
#include "support/TestFolder.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "platform/QtText.h"
#include "platform/Text.h"

using namespace vx;

namespace {

TEST(MyPanelTest, NoScrollBarsAndAlignedChildren) {
  TMyPanel panel;
  panel.resize(200, 150);
  panel.SetBorder(true);
  auto* top1 = new QWidget(&panel);
  top1->resize(10, 20);
  auto* top2 = new QWidget(&panel);
  top2->resize(10, 15);
  auto* client = new QWidget(&panel);
  auto* free = new QWidget(&panel);
  free->setGeometry(5, 6, 7, 8);
  TMyPanel::SetAlign(top1, TAlign::Top);
  TMyPanel::SetAlign(top2, TAlign::Top);
  TMyPanel::SetAlign(client, TAlign::Client);
  panel.show();
  // Enough content to scroll, and still no bars.
  new QWidget(&panel);
  EXPECT_FALSE(panel.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(panel.verticalScrollBar()->isVisible());

  EXPECT_EQ(top1->geometry(), QRect(1, 1, 198, 20));
  EXPECT_EQ(top2->geometry(), QRect(1, 21, 198, 15));
  EXPECT_EQ(client->geometry(), QRect(1, 36, 198, 113));
  EXPECT_EQ(free->geometry(), QRect(5, 6, 7, 8));
  top1->hide();  // a hidden top child takes no room
  EXPECT_EQ(top2->geometry(), QRect(1, 1, 198, 15));
  panel.SetBorder(false);
  panel.resize(300, 100);
  EXPECT_EQ(client->geometry(), QRect(0, 15, 300, 85));
}

TEST(MessTest, OnePopupPerOwnerShowingTheLastMessage) {
  QWidget owner;
  owner.resize(800, 600);
  owner.show();
  TffMess* first = ShowMess(&owner, mkPlain, Cp("Первое"), 0);
  ASSERT_NE(first, nullptr);
  TffMess* second = ShowMess(&owner, mkSuccess, Cp("Второе сообщение"), 0);
  auto popups = owner.findChildren<TffMess*>();
  ASSERT_EQ(popups.size(), 1);
  EXPECT_EQ(popups[0], second);
  EXPECT_EQ(second->Label1->text(), QString::fromUtf8("Второе сообщение"));
  EXPECT_EQ(FromQColor(second->Label1->palette().color(QPalette::WindowText)), clBlue);
  EXPECT_TRUE(second->isVisible());
  EXPECT_FALSE(second->isWindow());  // a child window of the owner
  EXPECT_EQ(second->pos(), QPoint((800 - second->width()) / 2, (600 - second->height()) / 2));
  EXPECT_EQ(second->Color(), RGBColor(255, 255, 225));  // colour 0 keeps the paper

  // The label is as high as its text and centred right of the picture.
  QRect client = second->ClientRect();
  EXPECT_EQ(client.size(), QSize(474, 157));
  EXPECT_EQ(second->Label1->width(), 365);
  EXPECT_EQ(second->Label1->x(), (474 - 365 - 109) / 2 + 109);
  EXPECT_EQ(second->Label1->y() - client.top(), (157 - second->Label1->height()) / 2);
  EXPECT_LT(second->Label1->height(), 157);

  // A click hides it; it stays the owner's until the next message.
  QTest::mouseClick(second->Label1, Qt::LeftButton);
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(owner.findChildren<TffMess*>().size(), 1);
}

TEST(MessTest, KindsColoursAndFonts) {
  QWidget owner;
  owner.resize(600, 400);
  TffMess* plain = ShowMess(&owner, mkPlain, "x", RGBColor(1, 2, 3));
  EXPECT_EQ(plain->Color(), RGBColor(1, 2, 3));
  EXPECT_EQ(FromQColor(plain->Label1->palette().color(QPalette::WindowText)), clBlack);
  int larger = plain->Label1->font().pixelSize();
  TffMess* failure = ShowMess(&owner, mkFailure, "x", 0);
  EXPECT_EQ(FromQColor(failure->Label1->palette().color(QPalette::WindowText)), clMaroon);

  TestFolder t;
  t.Write("one.txt", Cp("Заголовок") + "\r\n");
  TffMess* file = ShowMess(&owner, mkFile, t("one.txt"), 0);
  EXPECT_EQ(ToUtf8(file->Caption()), " • Заголовок");
  EXPECT_EQ(file->Label1->text(), "");
  EXPECT_LT(file->Label1->font().pixelSize(), 17);
  EXPECT_GT(larger, 17);

  t.Write("two.txt", Cp("Итог") + "\r\n" + Cp("строка 1") + "\r\n" + Cp("строка 2"));
  file = ShowMess(&owner, mkFile, t("two.txt"), 0);
  EXPECT_EQ(file->Label1->text(), QString::fromUtf8("строка 1\nстрока 2"));
  EXPECT_EQ(FromQColor(file->Label1->palette().color(QPalette::WindowText)), clBlack);

  // A missing file fails before anything changes.
  EXPECT_THROW(ShowMess(&owner, mkFile, t("missing.txt"), 0), EInOutError);
  ASSERT_EQ(owner.findChildren<TffMess*>().size(), 1);
  EXPECT_EQ(owner.findChildren<TffMess*>()[0], file);
}

TEST(MessTest, WithoutOwnerAModalDialogUntilClicked) {
  bool sawDialog = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* m = qobject_cast<TffMess*>(w); m && m->isVisible()) {
        sawDialog = m->isModal() && m->Label1->text() == QString::fromUtf8("Готово");
        QTest::mouseClick(m->Image1, Qt::LeftButton);
      }
    }
  });
  EXPECT_EQ(ShowMess(nullptr, mkPlain, Cp("Готово"), 0), nullptr);
  EXPECT_TRUE(sawDialog);
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TffMess*>(w), nullptr);
}

// A palette whose pointer the test moves.
class TestToolBar : public TMyToolBar {
 public:
  using TMyToolBar::TMyToolBar;
  QPoint pointer;

 protected:
  QPoint PointerPos() const override { return pointer; }
};

TEST(MyToolBarTest, DesignAndCaption) {
  TMyToolBar bar;
  EXPECT_EQ(bar.size(), QSize(64, 440));
  EXPECT_EQ(bar.DragTimer->interval(), 10);
  EXPECT_FALSE(bar.DragTimer->isActive());
  EXPECT_EQ(bar.TitlePanel->height(), 20);
  EXPECT_EQ(bar.TitlePanel->y(), bar.contentsRect().top());
  EXPECT_EQ(bar.Surface->geometry().top(), bar.TitlePanel->geometry().bottom() + 1);
  EXPECT_EQ(bar.Surface->geometry().bottom(), bar.contentsRect().bottom());
  EXPECT_EQ(bar.TitlePanel->toolTip(), QString::fromUtf8("Двойной щелчок - раскрыть/закрыть"));
  bar.SetCaption(Cp("Меню:"));
  EXPECT_EQ(bar.TitlePanel->text(), QString::fromUtf8("Меню:"));
  EXPECT_EQ(ToUtf8(bar.Caption()), "Меню:");
  // A form's tool button sits on the palette, above the surface.
  auto* button = new QToolButton(&bar);
  button->move(2, 22);
  bar.show();
  EXPECT_EQ(bar.childAt(10, 30), button);
}

TEST(MyToolBarTest, FoldAndUnfold) {
  TMyToolBar bar;
  bar.resize(64, 300);
  QTest::mouseDClick(bar.TitlePanel, Qt::LeftButton);
  EXPECT_EQ(bar.height(), 22);
  QTest::mouseDClick(bar.TitlePanel, Qt::LeftButton);
  EXPECT_EQ(bar.height(), 300);
  bar.TitlePanelDblClick();
  EXPECT_EQ(bar.height(), 22);
  bar.resize(64, 180);  // the form changes the height while folded
  bar.TitlePanelDblClick();
  EXPECT_EQ(bar.height(), 300);  // the height remembered at the first fold
  bar.TitlePanelDblClick();
  EXPECT_EQ(bar.height(), 22);
}

TEST(MyToolBarTest, DragFollowsThePointerWhileHeld) {
  QWidget form;
  form.resize(600, 500);
  auto* bar = new TestToolBar(&form);
  bar->move(10, 10);
  form.show();
  QTest::mousePress(bar->TitlePanel, Qt::LeftButton, {}, QPoint(5, 7));
  EXPECT_TRUE(bar->DragTimer->isActive());
  EXPECT_EQ(bar->GrabX, 5);
  EXPECT_EQ(bar->GrabY, 7);
  bar->pointer = form.mapToGlobal(QPoint(200, 150));
  bar->DragTimerTimer();
  EXPECT_EQ(bar->pos(), QPoint(200 - 5 - 1, 150 - 7 - 1));
  bar->pointer = form.mapToGlobal(QPoint(300, 50));
  // The timer moves it (waiting at most two seconds on a busy machine).
  for (int i = 0; i < 200 && bar->pos() != QPoint(294, 42); ++i) QTest::qWait(10);
  EXPECT_EQ(bar->pos(), QPoint(300 - 5 - 1, 50 - 7 - 1));
  QTest::mouseRelease(bar->TitlePanel, Qt::LeftButton, {}, QPoint(5, 7));
  EXPECT_FALSE(bar->DragTimer->isActive());
  bar->pointer = form.mapToGlobal(QPoint(400, 400));
  QTest::qWait(30);
  EXPECT_EQ(bar->pos(), QPoint(294, 42));  // released: it stays
}

TEST(FormValuesTest, ClosingReleasesTheOwnerButton) {
  TfmValues values;
  EXPECT_EQ(values.windowTitle(), QString::fromUtf8("Калькулятор"));
  EXPECT_EQ(values.size(), QSize(153, 219));
  values.show();
  values.close();  // no owner button: nothing special

  QToolButton button;
  button.setCheckable(true);
  button.setChecked(true);
  values.OwnerButton = &button;
  values.show();
  values.close();
  EXPECT_FALSE(button.isChecked());
  EXPECT_FALSE(values.isVisible());
}

}  // namespace
