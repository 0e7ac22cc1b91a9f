// The formula widget: painting, a click that opens the editor, Lock; and the
// picture that vexlo formula --png saves.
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

// Clicks the widget; `pupil` acts in the editor if one opens. Gives whether it opened.
bool ClickAndEdit(QWidget* widget, std::function<void(TfmFormulaEditor&)> pupil) {
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (!fmFormulaEditor) return;
    opened = true;
    pupil(*fmFormulaEditor);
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
  EXPECT_EQ(fmFormulaEditor, nullptr);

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
  EXPECT_EQ(fmFormulaEditor, nullptr);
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
  EXPECT_EQ(box.Formula->Root->Left, 4);
  EXPECT_EQ(box.Formula->Root->Top, 2);
  // The bar, in the text colour.
  EXPECT_EQ(half.pixel(drob.Left + drob.Width / 2, drob.Top + drob.Center), qRgb(0, 0, 0));
  int blue = 0;
  for (int y = 0; y < half.height(); ++y)
    for (int x = 0; x < half.width(); ++x) blue += qBlue(half.pixel(x, y)) > 200 && qRed(half.pixel(x, y)) < 90;
  EXPECT_EQ(blue, 0) << "no caret";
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
