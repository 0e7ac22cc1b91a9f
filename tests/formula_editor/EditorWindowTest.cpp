// The formula editor in a real window, used as a pupil would: keys typed,
// buttons and the formula clicked (offscreen).
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formula/widgets/FormulaEditor.h"
#include "formula/widgets/FormulaOnCanvas.h"
#include "platform/Text.h"

namespace vx {
namespace {

class EditorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    editor = std::make_unique<TfmFormulaEditor>();
    TFormula empty;
    empty.SetText("");
    editor->Formula->SetText(empty.Text);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  }

  // Keys that type the characters; characters beyond ASCII (another
  // keyboard layout) come as key events with their text.
  void Type(const QString& keys) {
    for (QChar ch : keys) {
      if (ch.unicode() < 128) {
        QTest::keyClicks(editor.get(), QString(ch));
        continue;
      }
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(editor.get(), &press);
    }
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(editor.get(), key, mods);
  }
  std::string Markup() const { return editor->Formula->Text; }
  // Paints the window as the screen would and gives the picture.
  QImage Painted() { return editor->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  std::unique_ptr<TfmFormulaEditor> editor;
};

TEST_F(EditorWindow, TypingStructuresThroughKeys) {
  struct KeysCase {
    QString keys;
    std::string markup;
  };
  const std::vector<KeysCase> cases = {
      {"12/", "[[drob[12][]]]"},
      {"x^2+1", "[[powr[x][2+1]]]"},
      {"a+b/", "[[a+][drob[b][]]]"},
      {"x^", "[[powr[x][]]]"},
      {"2x\\", "[[sqrt[2x][]]]"},
      {"3\\8", "[[sqrt[3][8]]]"},  // a cube root of 8
      {QString::fromUtf8("2×3·a÷"), "[[2*3*][drob[a][]]]"},  // signs the code page lacks
      {QString::fromUtf8("√2−1"), "[sqrt[][2-1]]"},
      {"\\3", "[sqrt[][3]]"},  // a square root of 3, not a cube root
      {"e", "[\xE6]"},                 // the constant e
      {"E+x", "[\xE6+x]"},
      {"[1]", "[{1}]"},                // square brackets belong to the markup
      {"a<b>c", "[a\xE0" "b\xE1" "c]"},
      {QString::fromUtf8("чн"), "[xy]"},  // the Russian layout's keys read as Latin
      {QString::fromUtf8("у"), "[\xE6]"},
      {QString::fromUtf8("x→y"), "[xy]"},  // no such character in the code page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.toStdString());
    editor->Formula->SetText("");
    Type(c.keys);
    EXPECT_EQ(Markup(), c.markup);
  }
}

TEST_F(EditorWindow, ArrowsBackspaceAndDelete) {
  Type("12/3");  // after "/" the caret waits in the denominator
  EXPECT_EQ(Markup(), "[[drob[12][3]]]");
  Key(Qt::Key_Up);    // up moves left, down moves right
  Key(Qt::Key_Left);  // the end of the numerator
  Type("0");
  EXPECT_EQ(Markup(), "[[drob[120][3]]]");
  Key(Qt::Key_Down);  // the start of the denominator
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);  // out of the fraction, the end of the row
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Markup(), "[[]]") << "Backspace after a fraction removes it";
  Type("ab");
  Key(Qt::Key_Up);
  Key(Qt::Key_Left);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Markup(), "[[b]]");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Markup(), "[[b]]") << "Backspace at the start of a text does nothing";
}

// Delete as the window system sends it, with the character 127: it deletes
// to the right of the caret and types nothing.
TEST_F(EditorWindow, DeleteRemovesWhatIsRightOfTheCaretAndTypesNothing) {
  auto pressDelete = [&] {
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
    QApplication::sendEvent(editor.get(), &del);
  };
  Type("abc");
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);  // between a and b
  pressDelete();
  EXPECT_EQ(Markup(), "[ac]");
  pressDelete();
  EXPECT_EQ(Markup(), "[a]");
  pressDelete();  // nothing on the right
  EXPECT_EQ(Markup(), "[a]");
  editor->Formula->SetText("[drob[1][2]]");  // the caret before the fraction
  pressDelete();
  EXPECT_EQ(Markup().find('\x7F'), std::string::npos) << Markup();
  EXPECT_EQ(Markup().find("drob"), std::string::npos) << "the fraction on the right goes: " << Markup();
}

// Ctrl+A selects the whole formula: typing replaces it, Delete and
// Backspace take it away (one step back with Ctrl+Z), an arrow keeps it.
TEST_F(EditorWindow, CtrlASelectsTheWholeFormula) {
  Type("12/3");
  const std::string formula = Markup();
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(editor->AllSelected());
  EXPECT_EQ(Markup(), formula) << "Ctrl+A types nothing";
  const QImage shown = Painted();
  EXPECT_EQ(shown.pixel(editor->FormulaLeft() - 1, editor->FormulaTop() - 1), qRgb(0xCC, 0xE3, 0xF7))
      << "the selection shows behind the formula";

  Type("x");
  EXPECT_EQ(Markup(), "[x]");
  EXPECT_FALSE(editor->AllSelected());
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Markup(), formula) << "one step back";

  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
    editor->Formula->SetText(formula);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(key);
    EXPECT_EQ(Markup(), "") << key;
    Type("5");
    EXPECT_EQ(Markup(), "[5]") << "the empty formula takes typing";
  }

  editor->Formula->SetText(formula);
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_Right);
  EXPECT_FALSE(editor->AllSelected());
  EXPECT_EQ(Markup(), formula);
  editor->Formula->SetText("");
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_FALSE(editor->AllSelected()) << "nothing to select";
}

// Ctrl+Z takes edits back one by one with the caret where it was; Ctrl+Y
// (and Ctrl+Shift+Z, and Ctrl+Я with the Russian layout) makes them again; a
// new edit forgets what could be made again.
TEST_F(EditorWindow, UndoAndRedoEdits) {
  Type("12/");
  QTest::mouseClick(editor->btSqrt, Qt::LeftButton);
  Type("3");
  ASSERT_EQ(Markup(), "[[drob[12][sqrt[][3]]]]");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Markup(), "[[drob[12][sqrt[][]]]]");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Markup(), "[[drob[12][]]]");
  Type("5");  // the caret is back in the denominator
  EXPECT_EQ(Markup(), "[[drob[12][5]]]");
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Markup(), "[[drob[12][5]]]") << "a new edit leaves nothing to make again";
  Key(Qt::Key_Z, Qt::ControlModifier);
  QKeyEvent undoRussian(QEvent::KeyPress, 0x42F /* Я */, Qt::ControlModifier, QString::fromUtf8("я"));
  QApplication::sendEvent(editor.get(), &undoRussian);
  EXPECT_EQ(Markup(), "[12]");
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Markup(), "[[drob[12][]]]");
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Markup(), "[[drob[12][5]]]");
  for (int i = 0; i < 10; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Markup(), "") << "back to the start, and no further";
  EXPECT_FALSE(editor->Undo());
  EXPECT_TRUE(editor->Redo());
  EXPECT_EQ(Markup(), "[1]");
}

TEST_F(EditorWindow, ButtonsTypeTheirCaptionsAndInsertStructures) {
  QTest::mouseClick(editor->ToolButton2, Qt::LeftButton);   // "1"
  QTest::mouseClick(editor->ToolButton12, Qt::LeftButton);  // "  ,  "
  QTest::mouseClick(editor->ToolButton14, Qt::LeftButton);  // "*"
  QTest::mouseClick(editor->btPi, Qt::LeftButton);
  EXPECT_EQ(Markup(), "[1  ,  *\xE8]");

  editor->Formula->SetText("");
  const std::pair<QToolButton*, std::string> structures[] = {
      {editor->btDrob, "[drob[][]]"}, {editor->btPower, "[powr[][]]"}, {editor->btSqrt, "[sqrt[][]]"},
      {editor->btAbs, "[modl[]]"},    {editor->btSkob, "[skob[]]"},
  };
  for (const auto& [button, markup] : structures) {
    editor->Formula->SetText("");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Markup(), markup);
  }
  editor->Formula->SetText("");
  QTest::mouseClick(editor->btDrob, Qt::LeftButton);
  QTest::mouseClick(editor->ToolButton10, Qt::LeftButton);  // "9" into the numerator
  QTest::mouseClick(editor->ToolButton13, Qt::LeftButton);  // "-"
  EXPECT_EQ(Markup(), "[drob[9-][]]");

  // The letters a host puts on the letter bar.
  editor->Formula->SetText("");
  QToolButton* ab = editor->TBar->AddLetter("AB");
  QToolButton* c = editor->TBar->AddLetter("C");
  QTest::mouseClick(ab, Qt::LeftButton);
  QTest::mouseClick(c, Qt::LeftButton);
  EXPECT_EQ(Markup(), "[ABC]");
  EXPECT_EQ(editor->Formula->Names, std::vector<std::string>{"abc"});
}

TEST_F(EditorWindow, ClickingPutsTheCaretAfterTheCharacter) {
  Type("a*b-c");
  Painted();  // lays the formula out on the window
  auto* text = dynamic_cast<TSimpleTerm*>(editor->Formula->Root->Part(1));
  ASSERT_NE(text, nullptr);
  TBitmap scratch(1, 1);
  scratch.Canvas().Font = editor->FormulaFont;
  TFormulaOnCanvas canvas(scratch.Canvas());
  const std::vector<int> w = text->GlyphWidths(canvas);
  ASSERT_EQ(w.size(), 5u);
  const int y = text->Top + text->Height / 2;

  // Just right of the dot of "*" (the right half of its cell).
  QTest::mouseClick(editor.get(), Qt::LeftButton, {}, QPoint(text->Left + w[0] + w[1] - 1, y));
  EXPECT_EQ(editor->Formula->Current, text);
  EXPECT_EQ(text->Pos, 3);
  // Just right of the line of "-".
  QTest::mouseClick(editor.get(), Qt::LeftButton, {}, QPoint(text->Left + w[0] + w[1] + w[2] + w[3] - 1, y));
  EXPECT_EQ(text->Pos, 5);
  Type("2");
  EXPECT_EQ(Markup(), "[a*b-2c]");
  EXPECT_EQ(editor->Formula->Root->Pos, 2);

  // A click on the tool bar's empty part does not move the caret.
  Painted();
  QTest::mouseClick(editor.get(), Qt::LeftButton, {}, QPoint(editor->width() - 3, 5));
  EXPECT_EQ(text->Pos, 6);
}

bool IsBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 90 && qGreen(p) < 90; }
bool IsBlack(QRgb p) { return qBlue(p) < 60 && qRed(p) < 60 && qGreen(p) < 60; }

TEST_F(EditorWindow, PaintsThePlaceholderAndTheCaret) {
  const QImage empty = Painted();
  const TTerm& root = *editor->Formula->Root;
  EXPECT_EQ(root.Left, editor->FormulaLeft());
  EXPECT_EQ(root.Top, editor->FormulaTop());
  EXPECT_GE(root.Top, editor->Panel1->height()) << "below the tool bars";
  EXPECT_TRUE(IsBlack(empty.pixel(root.Left + root.Width / 2, root.Top + root.Height / 2)));
  EXPECT_TRUE(IsBlue(empty.pixel(root.Left, root.Top + root.Height / 2))) << "the caret";

  Type("x");
  const QImage typed = Painted();
  const TTerm& x = *editor->Formula->Root->Part(1);
  EXPECT_TRUE(IsBlue(typed.pixel(x.Left + x.Width, x.Top + x.Height / 2))) << "the caret after x";
  EXPECT_TRUE(IsBlue(typed.pixel(x.Left + 1, x.Top + x.Height - 2))) << "the text underlined";
  EXPECT_FALSE(IsBlack(typed.pixel(root.Left + root.Width / 2 + 30, root.Top + root.Height / 2)));
}

TEST_F(EditorWindow, HelpTextCoversTheFormulaUntilClicked) {
  EXPECT_FALSE(editor->Memo1->isVisible());
  QTest::mouseClick(editor->btHelp, Qt::LeftButton);
  EXPECT_TRUE(editor->btHelp->isChecked());
  ASSERT_TRUE(editor->Memo1->isVisible());
  EXPECT_TRUE(editor->Memo1->geometry().contains(QPoint(editor->FormulaLeft(), editor->FormulaTop())));
  EXPECT_TRUE(editor->Memo1->toPlainText().contains(QString::fromUtf8("двумя буквами")));
  QTest::mouseClick(editor->Memo1->viewport(), Qt::LeftButton);
  EXPECT_FALSE(editor->Memo1->isVisible());
  EXPECT_FALSE(editor->btHelp->isChecked());
  // The button itself hides it again as well.
  QTest::mouseClick(editor->btHelp, Qt::LeftButton);
  QTest::mouseClick(editor->btHelp, Qt::LeftButton);
  EXPECT_FALSE(editor->Memo1->isVisible());
}

TEST_F(EditorWindow, CtrlCShowsTheMarkup) {
  Type("x^");
  QString shown;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(shown, QStringLiteral("[[powr[x][]]]"));
  EXPECT_EQ(Markup(), "[[powr[x][]]]") << "nothing typed";
}

// Edit runs the window modally: keys are sent from inside its loop.
int EditWith(TFormula& formula, std::function<void(TfmFormulaEditor&)> pupil) {
  TfmFormulaEditor window;
  QTimer::singleShot(0, [&] { pupil(window); });
  return window.Edit(formula);
}

TEST(EditorModal, EnterKeepsEscapeCancels) {
  TFormula answer;
  answer.SetText("[x]");
  std::string edited;
  int result = EditWith(answer, [&](TfmFormulaEditor& w) {
    EXPECT_EQ(QApplication::activeModalWidget(), &w);
    EXPECT_EQ(w.Formula->Text, "[x]");
    EXPECT_EQ(w.Formula->Current, w.Formula->Root->Part(1)) << "the caret at the start";
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClicks(&w, "+1");
    edited = w.Formula->Text;
    QTest::keyClick(&w, Qt::Key_Return);
  });
  EXPECT_EQ(result, kFormulaOk);
  EXPECT_EQ(edited, "[x+1]");
  EXPECT_EQ(answer.Text, "[x]") << "the caller's formula is only a source";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  result = EditWith(answer, [](TfmFormulaEditor& w) {
    QTest::keyClicks(&w, "5");
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_EQ(result, kFormulaCancel);

  result = EditWith(answer, [](TfmFormulaEditor& w) { QTest::mouseClick(w.btOK, Qt::LeftButton); });
  EXPECT_EQ(result, kFormulaOk);
}

TEST(EditorModal, AWideFormulaWidensTheWindow) {
  TFormula answer;
  answer.SetText("[" + std::string(50, '7') + "]");
  int width = 0, needed = 0;
  EditWith(answer, [&](TfmFormulaEditor& w) {
    width = w.width();
    needed = w.FormulaLeft() + w.Formula->Root->Width;
    w.btOKClick();
  });
  EXPECT_GT(width, needed);
}

TEST(EditorCanvas, SizesOnTheRealCanvasFollowTheFont) {
  // The formula font of the editor, and 3 points smaller for an exponent.
  TBitmap bitmap(1, 1);
  TCanvas& c = bitmap.Canvas();
  c.Font.Name = "Times New Roman";
  c.Font.Height = -23;
  TFormulaOnCanvas canvas(c);
  TFormula f;
  f.SetText("[powr[x][2]]");
  f.Root->Measure(canvas);
  EXPECT_EQ(c.Font.Height, -23) << "the pixel height survives the smaller parts";

  auto width = [&](const char* text, int height, bool italic) {
    TBitmap b(1, 1);
    b.Canvas().Font.Name = "Times New Roman";
    b.Canvas().Font.Height = height;
    b.Canvas().Font.Italic = italic;
    return b.Canvas().TextWidth(text);
  };
  TFont small;
  small.SetSize(TFont{"", -23}.Size() - 3);
  EXPECT_EQ(f.Root->Width, width("x", -23, true) + width("2", small.Height, false));
  EXPECT_EQ(f.Root->Part(1)->Part(2)->FontSize, 14);
}

}  // namespace
}  // namespace vx
