// The formula widget: painting, a click that opens the editor, Lock; and the
// picture that vexlo formula --png saves.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "formula/widgets/BulFormula.h"
#include "formula/widgets/FormulaEditor.h"
#include "platform/QtCanvas.h"

namespace vx {
namespace {

// The formula editor the pupil sees now, or none.
TfmFormulaEditor* OpenEditor() { return qobject_cast<TfmFormulaEditor*>(QApplication::activeModalWidget()); }

// Clicks the widget; `pupil` acts in the editor if one opens. Gives whether it opened.
bool ClickAndEdit(QWidget* widget, std::function<void(TfmFormulaEditor&)> pupil) {
  bool opened = false;
  QTimer::singleShot(0, [&] {
    TfmFormulaEditor* editor = OpenEditor();
    if (!editor) return;
    opened = true;
    pupil(*editor);
  });
  QTest::mouseClick(widget, Qt::LeftButton);
  QTest::qWait(1);  // the timer fires here when no editor ran its own loop
  return opened;
}

TEST(FormulaWidget, ClickEditsTheFormula) {
  TBulFormula box;
  box.resize(200, 50);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  box.Formula->SetText("[x]");
  EXPECT_EQ(box.cursor().shape(), Qt::PointingHandCursor);

  EXPECT_TRUE(ClickAndEdit(&box, [](TfmFormulaEditor& w) {
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClicks(&w, "+1");
    QTest::keyClick(&w, Qt::Key_Return);
  }));
  EXPECT_EQ(box.Formula->Text, "[x+1]");
  EXPECT_EQ(box.Formula->Names, std::vector<std::string>{"x"});
  EXPECT_EQ(OpenEditor(), nullptr);

  EXPECT_TRUE(ClickAndEdit(&box, [](TfmFormulaEditor& w) {
    QTest::keyClicks(&w, "999");
    QTest::keyClick(&w, Qt::Key_Escape);
  }));
  EXPECT_EQ(box.Formula->Text, "[x+1]") << "cancelled";

  box.Lock();
  EXPECT_TRUE(box.IsLocked());
  EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(ClickAndEdit(&box, [](TfmFormulaEditor& w) { w.reject(); }));
  box.Click();
  EXPECT_EQ(OpenEditor(), nullptr);
  EXPECT_EQ(box.Formula->Text, "[x+1]");
}

TEST(FormulaWidget, PaintsTheFormulaWithoutCaretOrPlaceholder) {
  TBulFormula box;
  box.resize(120, 60);
  box.SetColor(0xFFFBF2);
  box.Formula->SetText("[]");
  QImage empty = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < empty.height(); ++y)
    for (int x = 0; x < empty.width(); ++x) ASSERT_EQ(empty.pixel(x, y), qRgb(0xF2, 0xFB, 0xFF)) << x << "," << y;

  box.Formula->SetText("[drob[1][2]]");
  QImage half = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const TTerm& drob = *box.Formula->Root->Part(1);
  // The bar, in the text colour.
  EXPECT_EQ(half.pixel(drob.Left + drob.Width / 2, drob.Top + drob.Center), qRgb(0, 0, 0));
  int blue = 0;
  for (int y = 0; y < half.height(); ++y)
    for (int x = 0; x < half.width(); ++x) blue += qBlue(half.pixel(x, y)) > 200 && qRed(half.pixel(x, y)) < 90;
  EXPECT_EQ(blue, 0) << "no caret";
}

// The ink's bounding box on a picture of the widget (pixels darker than the background).
QRect Ink(const QImage& picture) {
  QRect ink;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The formula stands in the middle of the box and grows with it, as a line
// of text would; a formula too wide for the box is made smaller to fit.
TEST(FormulaWidget, TheFormulaIsCentredAndScaledToTheBox) {
  TBulFormula box;
  TFont font;
  font.Name = "Times New Roman";
  font.SetSize(12);
  box.SetCanvasFont(font);
  box.Formula->SetText("[x+1]");
  int lastHeight = 0;
  for (QSize size : {QSize(200, 40), QSize(300, 80), QSize(400, 120)}) {
    SCOPED_TRACE(size.height());
    box.resize(size);
    const QRect ink = Ink(box.grab().toImage().convertToFormat(QImage::Format_RGB32));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), size.width() / 2, 4);
    EXPECT_NEAR(ink.center().y(), size.height() / 2, 6);
    EXPECT_GE(ink.height(), size.height() / 4);  // not a speck in a corner
    EXPECT_GT(ink.height(), lastHeight);
    lastHeight = ink.height();
  }
  box.Formula->SetText("[" + std::string(40, '7') + "]");
  box.resize(200, 80);
  const QRect ink = Ink(box.grab().toImage().convertToFormat(QImage::Format_RGB32));
  EXPECT_GE(ink.left(), 0);
  EXPECT_LT(ink.right(), 200);
  EXPECT_GT(ink.left(), 0) << "the whole formula shows";
}

TEST(FormulaPicture, JustLargeEnoughForTheFormula) {
  TFormula f;
  f.SetText("[drob[1][2]]");
  TFont font;
  font.Name = "Times New Roman";
  font.SetSize(12);
  TBitmap picture = FormulaPicture(f, font, clWhite);
  EXPECT_EQ(picture.Width(), f.Root->Width + 8);
  EXPECT_EQ(picture.Height(), f.Root->Height + 4);
  const TTerm& drob = *f.Root->Part(1);
  EXPECT_EQ(picture.Pixel(drob.Left + drob.Width / 2, drob.Top + drob.Center), clBlack);
  EXPECT_EQ(picture.Pixel(0, 0), clWhite);

  f.SetText("");
  TBitmap empty = FormulaPicture(f, font, clWhite);
  EXPECT_GT(empty.Width(), 0);
}

}  // namespace
}  // namespace vx
