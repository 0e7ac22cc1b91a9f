/*
 * Runs a modal window in which a formula is typed, clicked and rewritten with buttons. Keys, mouse
 * presses and editing buttons pass through Guarded, which takes a snapshot first and afterwards
 * records an undo step if the markup changed. Inside it the input reaches the formula or the term
 * that holds the caret, and FormulaChanged measures the result, enlarges the window where needed
 * and asks for a repaint. Painting also fixes the rectangles that later clicks are tested against,
 * so a click refers to what was last drawn. Edit works on a copy made from the caller's markup,
 * and after OK the caller reads the result from Formula->Text.
 */
#include "formula/widgets/FormulaEditor.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "formula/widgets/FormulaOnCanvas.h"
#include "platform/Errors.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "platform/TypedSigns.h"

// Stands outside namespace vx because Q_INIT_RESOURCE declares its initialiser where it is used;
// inside a namespace the linker would look for a namespaced function that does not exist.
static void InitFormulaQrc() { Q_INIT_RESOURCE(formula); }

namespace vx {

namespace {

constexpr TColor kSkyBlue = 0xF0CAA6;  // the panel of the tool bars
constexpr int kPanelHeight = 60;
constexpr int kIconSize = 17;
constexpr int kMargin = 10;  // around the formula
// kOkWidth is a minimum: LayOut takes a wider button when the style's size hint asks for it, up to
// the window's width less the room on both sides.
constexpr int kOkWidth = 120, kButtonRoom = 6;  // the OK button, and the room about it
constexpr TColor kSelectionColor = 0xF7E3CC;  // behind the selected formula

// Windows key codes that the editing understands.
constexpr int kVkReturn = 13, kVkEscape = 27;
constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;

const char* const kHelpLines[] = {
    "",
    "Набор формул аналогичен программе MS Word",
    "",
    "Расстояния обозначаются двумя буквами - например: AB",
    "Углы обозначаются тремя буквами - например: AOB",
    "",
    "Все использованные на чертеже буквы выведены на кнопках",
};

// Has to run before the first SvgIcon, since the ":/formula/" paths resolve only once the resource
// is registered. The flag keeps later windows from registering it again.
void InitFormulaResources() {
  static bool done = false;
  if (!done) {
    InitFormulaQrc();
    done = true;
  }
}

// Sizes are in pixels, not points, so the text keeps its proportion to the pixel constants of the
// layout whatever the screen's DPI. The name is read as Latin-1.
QFont PixelFont(const char* name, int pixels, bool italic = false) {
  QFont f(QString::fromLatin1(name));
  f.setPixelSize(pixels);
  f.setItalic(italic);
  return f;
}

QIcon SvgIcon(const char* name) {
  QSvgRenderer svg(QStringLiteral(":/formula/%1.svg").arg(QLatin1String(name)));
  QPixmap pixmap(kIconSize, kIconSize);
  // A new QPixmap has undefined content, so it is cleared before the picture is drawn over it. A
  // name without a picture in the resources leaves the icon transparent.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  svg.render(&p);
  return QIcon(pixmap);
}

// The Windows key code of a Qt key, 0 for keys the editing has no use for.
int WindowsKey(int qtKey) {
  // Qt gives these keys codes of its own far above the character range, so each is mapped by hand.
  // Both Enter keys become 13.
  switch (qtKey) {
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Delete: return kKeyDelete;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Up: return kVkUp;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Down: return kVkDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    case Qt::Key_Escape: return kVkEscape;
    default: break;
  }
  // Only letters and digits pass unchanged. Other low Qt codes would collide with the Windows
  // ones: the full stop is 46 in Qt, which is kKeyDelete here, and the percent sign is 37, which
  // is kVkLeft.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return qtKey;  // the same codes
  return 0;
}

}  // namespace

// Gives the character that the same key types in the US layout, and returns a character outside
// the Russian table unchanged. For example "ф" stands at index 12 of kRussian, and kLatin[12] is
// "a".
char16_t LatinOfRussianKey(char16_t ch) {
  // The Russian layout row by row against the US one, small and capital.
  static const char16_t kRussian[] = u"йцукенгшщзхъфывапролджэячсмитьбюё"
                                     u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";
  // Must stay the same length and order as kRussian, because the loop uses one index for both.
  // Each has 33 small characters and then 33 capitals.
  static const char16_t kLatin[] = u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`"
                                   u"QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
  for (size_t i = 0; kRussian[i]; ++i)
    if (kRussian[i] == ch) return kLatin[i];
  return ch;
}

// --- TBar -------------------------------------------------------------------

TBar::TBar(TfmFormulaEditor* editor, QWidget* parent) : QToolBar(parent), FEditor(editor) {
  setObjectName(QStringLiteral("TBar"));
  setFont(PixelFont("Times New Roman", 13, true));
  setMovable(false);
  setFloatable(false);
  setFocusPolicy(Qt::NoFocus);
  setMinimumHeight(26);
}

// The caption is both the label and the input: a click hands the button to bt0Click, which types
// its text character by character. The button takes no focus, so the keyboard stays with the
// editor window after a click.
QToolButton* TBar::AddLetter(const std::string& caption) {
  auto* button = new QToolButton(this);
  button->setText(ToQString(caption));
  button->setFont(font());
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  addWidget(button);
  connect(button, &QToolButton::clicked, FEditor, [this, button] { FEditor->bt0Click(button); });
  return button;
}

// --- the window -------------------------------------------------------------

template <class F>
void TfmFormulaEditor::Guarded(F&& edit) {
  // The snapshot is taken before the edit, since it is the state that Undo must return to. A call
  // that only moves the caret leaves the text equal and adds no step. Whatever the callable does
  // counts as one step, so a button with a caption of several characters is undone at once, while
  // typed keys are guarded one character at a time.
  TSnapshot before = Snapshot();
  FHistoryMoved = false;
  try {
    edit();
  } catch (const EVexloError&) {
    // An edit refused (the formula would nest too deep): nothing changed.
    QApplication::beep();
  }
  // An edit that changed the formula is one step of the history.
  if (!FHistoryMoved && Formula->Text != before.Text) {
    // A new edit starts a new line of history, so the states that Redo could have reached are
    // dropped. Restore sets FHistoryMoved to keep Undo and Redo out of this branch; otherwise an
    // undo would be recorded as an edit and would empty the redo stack.
    FUndoStack.push_back(std::move(before));
    FRedoStack.clear();
  }
  FHistoryMoved = false;
}

// The caret is kept as the way from the root down to its term: in a
// sequence the element number, in a structure the part number, then the
// Pos of the term that holds it.
TfmFormulaEditor::TSnapshot TfmFormulaEditor::Snapshot() const {
  // Numbers are kept instead of pointers because Restore reads the markup anew into other term
  // objects. With "[drob[1][2]]" and the caret after the 2, the way is element 1 of the root, part
  // 2 of the fraction, element 1 of that part, then Pos 2: Caret is {1, 2, 1, 2}.
  TSnapshot s{Formula->Text, {}};
  const TTerm* current = Formula->Current;
  // The walk goes upwards from the caret, so each number is put in front to leave the root's
  // number first. The root itself has no parent and adds none.
  for (const TTerm* t = current; t && t->Parent; t = t->Parent) s.Caret.insert(s.Caret.begin(), t->Parent->IndexOfPart(t));
  s.Caret.push_back(current ? current->Pos : 0);
  return s;
}

// Rebuilds the formula from the saved markup, then follows the saved numbers down to the caret's
// term.
void TfmFormulaEditor::Restore(const TSnapshot& s) {
  Formula->SetText(s.Text);
  TTerm* t = Formula->Root.get();
  // The last number is a Pos and not a step, hence i + 1. Part gives null for a number out of
  // range, which ends the walk; the caret then stays where SetText left it.
  for (size_t i = 0; t && i + 1 < s.Caret.size(); ++i) t = t->Part(s.Caret[i]);
  if (t && !s.Caret.empty()) {
    t->Pos = s.Caret.back();
    Formula->SetCurrent(t);
    // Only the Pos of the caret's own term was set above; the terms over it are brought into line
    // here, as after a click.
    Formula->SyncCaretPath();
  }
  // Tells the surrounding Guarded that this change of text came from the history and is not a new
  // edit.
  FHistoryMoved = true;
  FormulaChanged(*Formula);
}

// Goes back to the last state of `from`; the state left goes onto `to`.
bool TfmFormulaEditor::StepHistory(std::vector<TSnapshot>& from, std::vector<TSnapshot>& to) {
  // An empty stack changes nothing, and the false result makes FormKeyDown beep.
  if (from.empty()) return false;
  // The present state has to be saved before Restore overwrites it, so that the opposite command
  // can come back to it.
  to.push_back(Snapshot());
  TSnapshot s = std::move(from.back());
  from.pop_back();
  Restore(s);
  return true;
}

bool TfmFormulaEditor::Undo() { return StepHistory(FUndoStack, FRedoStack); }

// Ends the selection, which is always the whole formula, and empties the formula if remove is set.
// Returns whether there was a selection, which FormKeyDown uses to tell whether an erasing key has
// already done its work. It records no history itself, so a removing call belongs inside Guarded.
bool TfmFormulaEditor::DropSelection(bool remove) {
  if (!FAllSelected) return false;
  FAllSelected = false;
  if (remove) {
    Formula->SetText("");
    FormulaChanged(*Formula);
  }
  update();
  return true;
}

bool TfmFormulaEditor::Redo() { return StepHistory(FRedoStack, FUndoStack); }

TfmFormulaEditor::TfmFormulaEditor(QWidget* parent) : QDialog(parent), FMeasureBitmap(1, 1) {
  InitFormulaResources();
  setObjectName(QStringLiteral("fmFormulaEditor"));
  setWindowTitle(QString::fromUtf8("Редактор формул"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFocusPolicy(Qt::StrongFocus);
  setFont(PixelFont("Times New Roman", 23));

  FormulaFont.Name = "Times New Roman";
  FormulaFont.Height = -23;
  // This one-pixel bitmap exists only to measure text outside a paint event. It needs the same
  // font as the painting, or sizes and click positions would not match what is drawn.
  FMeasureBitmap.Canvas().Font = FormulaFont;

  // FormCreate: the editor's own formula shows its empty parts.
  Formula = std::make_unique<TFormula>();
  Formula->Editing = true;
  Formula->View = this;
  Formula->SetText("");

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAutoFillBackground(true);
  QPalette pal = Panel1->palette();
  pal.setColor(QPalette::Window, ToQColor(kSkyBlue));
  Panel1->setPalette(pal);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);

  ToolBar1 = new QToolBar(Panel1);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setFont(PixelFont("Times New Roman", 13));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);

  ToolBar2 = new QToolBar(ToolBar1);
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  ToolBar2->setMovable(false);
  ToolBar2->setFloatable(false);
  ToolBar2->setIconSize(QSize(kIconSize, kIconSize));
  ToolBar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolButton11 = IconButton("ToolButton11", "plus", QStringLiteral("+"), QString::fromUtf8("Плюс"));
  ToolButton13 = IconButton("ToolButton13", "minus", QStringLiteral("-"), QString::fromUtf8("Минус"));
  ToolButton14 = IconButton("ToolButton14", "times", QStringLiteral("*"), QString::fromUtf8("Умножить"));
  for (QToolButton* b : {ToolButton11, ToolButton13, ToolButton14})
    connect(b, &QToolButton::clicked, this, [this, b] { bt0Click(b); });
  btDrob = IconButton("btDrob", "drob", QString(), QString::fromUtf8("Дробь ( / )"));
  btPower = IconButton("btPower", "power", QString(), QString::fromUtf8("Степень ( ^ )"));
  btSqrt = IconButton("btSqrt", "sqrt", QString(), QString::fromUtf8("Корень ( \\ )"));
  btAbs = IconButton("btAbs", "abs", QString(), QString::fromUtf8("Модуль"));
  btSkob = IconButton("btSkob", "skob", QString(), QString::fromUtf8("Скобки"));
  btPi = IconButton("btPi", "pi", QString(), QString::fromUtf8("Число пи"));
  btHelp = IconButton("btHelp", "help", QString(), QString::fromUtf8("Справка"));
  btHelp->setCheckable(true);
  connect(btDrob, &QToolButton::clicked, this, [this] { btDrobClick(); });
  connect(btPower, &QToolButton::clicked, this, [this] { btPowerClick(); });
  connect(btSqrt, &QToolButton::clicked, this, [this] { btSqrtClick(); });
  connect(btAbs, &QToolButton::clicked, this, [this] { btAbsClick(); });
  connect(btSkob, &QToolButton::clicked, this, [this] { btSkobClick(); });
  connect(btPi, &QToolButton::clicked, this, [this] { btPiClick(); });
  connect(btHelp, &QToolButton::clicked, this, [this] { btHelpClick(); });

  ToolBar1->addWidget(ToolBar2);
  ToolBar1->addSeparator();  // ToolButton16
  // Pointers to the members let one loop create and store the buttons. The numbering is shifted by
  // one: ToolButton1 types 0 and ToolButton10 types 9.
  QToolButton** digits[] = {&ToolButton1, &ToolButton2, &ToolButton3, &ToolButton4, &ToolButton5,
                            &ToolButton6, &ToolButton7, &ToolButton8, &ToolButton9, &ToolButton10};
  for (int d = 0; d < 10; ++d) {
    const QByteArray name = "ToolButton" + QByteArray::number(d + 1);
    *digits[d] = TypingButton(ToolBar1, name.constData(), QString::number(d));
  }
  ToolButton12 = TypingButton(ToolBar1, "ToolButton12", QStringLiteral("  ,  "));

  // Inside this class the plain name TBar means the member, so the type needs its namespace.
  TBar = new vx::TBar(this, Panel1);
  panelLayout->addWidget(ToolBar1);
  panelLayout->addWidget(TBar);
  panelLayout->addStretch(1);

  btOK = new QToolButton(this);
  btOK->setObjectName(QStringLiteral("btOK"));
  btOK->setText(QStringLiteral("OK"));
  btOK->setFont(PixelFont("Tahoma", 17));
  btOK->setAutoRaise(false);  // a raised button, not a word
  btOK->setFocusPolicy(Qt::NoFocus);
  connect(btOK, &QToolButton::clicked, this, [this] { btOKClick(); });

  Memo1 = new QTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setFont(PixelFont("Times New Roman", 18));
  for (const char* line : kHelpLines) {
    Memo1->append(QString::fromUtf8(line));
    Memo1->setAlignment(Qt::AlignHCenter);
  }
  Memo1->viewport()->setCursor(Qt::PointingHandCursor);
  // Presses on a text edit go to its viewport and not to the widget itself, so the filter that
  // closes the help is installed there.
  Memo1->viewport()->installEventFilter(this);
  Memo1->hide();

  const int width = std::max(560, ToolBar1->sizeHint().width() + 8);
  resize(width, 240);
  // Qt holds back the resize event of a hidden widget until it is shown, so the children are
  // placed by hand here; Edit uses the panel and button heights before that.
  LayOut();
}

TfmFormulaEditor::~TfmFormulaEditor() {
  // The formula is destroyed after this body has run, so it is detached first and can no longer
  // call back into a window that is being taken down.
  if (Formula) Formula->View = nullptr;
}

QToolButton* TfmFormulaEditor::TypingButton(QToolBar* bar, const char* name, const QString& caption) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setFont(bar->font());
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  bar->addWidget(button);
  connect(button, &QToolButton::clicked, this, [this, button] { bt0Click(button); });
  return button;
}

// The caption is not shown, as the button displays its icon only, but bt0Click types it for plus,
// minus and times. The structure buttons pass an empty caption and have handlers of their own.
QToolButton* TfmFormulaEditor::IconButton(const char* name, const char* icon, const QString& caption,
                                          const QString& hint) {
  auto* button = new QToolButton(ToolBar2);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setIcon(SvgIcon(icon));
  button->setIconSize(QSize(kIconSize, kIconSize));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  ToolBar2->addWidget(button);
  return button;
}

int TfmFormulaEditor::FormulaTop() const { return Panel1->height() + kMargin; }

// Divides the window into the panel at the top, a band for the OK button at the bottom and the
// help text between them.
void TfmFormulaEditor::LayOut() {
  const int panel = std::max(kPanelHeight, ToolBar1->sizeHint().height() + TBar->sizeHint().height());
  Panel1->setGeometry(0, 0, width(), panel);
  // The band is the button's height plus kButtonRoom above and below. With a size hint of 24, ok
  // is 24 + 4 + 12 = 40, the button is 28 high, and its top lies 34 above the window's lower edge.
  const int ok = btOK->sizeHint().height() + 4 + 2 * kButtonRoom;
  const int okWidth = std::min(width() - 2 * kButtonRoom, std::max(kOkWidth, btOK->sizeHint().width()));
  btOK->setGeometry((width() - okWidth) / 2, height() - ok + kButtonRoom, okWidth, ok - 2 * kButtonRoom);
  Memo1->setGeometry(0, panel, width(), std::max(0, height() - panel - ok));
}

// Enlarges the window until the formula fits, and never shrinks it, so it does not jump while text
// is deleted. The root must have been measured before. With a 60 pixel panel and a 40 pixel OK
// band, a formula 150 high needs 70 + 150 + 20 + 40 = 280, so a window 240 high grows to 280.
void TfmFormulaEditor::FitFormula() {
  if (!Formula || !Formula->Root) return;
  const int ok = btOK->height() + 2 * kButtonRoom;
  int w = std::max(width(), FormulaLeft() + Formula->Root->Width + 2 * kMargin);
  int h = std::max(height(), FormulaTop() + Formula->Root->Height + 2 * kMargin + ok);
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    // Growth stops at the screen's free area, but a window that is already larger keeps its size.
    w = std::min(w, std::max(width(), area.width()));
    h = std::min(h, std::max(height(), area.height()));
  }
  if (w != width() || h != height()) resize(w, h);
}

// Only the markup is taken over, so the caller's formula stays untouched whatever happens in the
// window. Returns the code given to done, such as kFormulaOk.
int TfmFormulaEditor::Edit(const TFormula& formula) {
  Formula->SetText(formula.Text);
  // Clearing both stacks makes the formula as opened the earliest state that Undo can reach.
  FUndoStack.clear();
  FRedoStack.clear();
  TFormulaOnCanvas canvas(FMeasureBitmap.Canvas());
  // FitFormula reads the root's size, and no paint event has measured it yet.
  Formula->Root->Measure(canvas);
  FitFormula();
  return exec();
}

// --- painting and the view ----------------------------------------------------

void TfmFormulaEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  std::unique_ptr<TCanvas> canvas = CanvasOn(painter);
  canvas->Brush.Color = clWhite;
  canvas->Brush.Style = TBrushStyle::Solid;
  canvas->FillRect({0, 0, width(), height()});
  canvas->Font = FormulaFont;
  TFormulaOnCanvas fc(*canvas);
  // Measured before the selection is filled, because that rectangle is taken from the root's Width
  // and Height.
  Formula->Root->Measure(fc);
  if (FAllSelected) {
    canvas->Brush.Color = kSelectionColor;
    canvas->FillRect({FormulaLeft() - 2, FormulaTop() - 2, FormulaLeft() + Formula->Root->Width + 2,
                      FormulaTop() + Formula->Root->Height + 2});  // the formula's text stands on it
  }
  // Paint comes after the selection's background, which would otherwise cover the formula. It also
  // records the Left and Top that ClickAt relies on.
  Formula->Root->Paint(fc, FormulaLeft(), FormulaTop());
  if (!FAllSelected) Formula->DrawCaret(fc);
}

// Measures first, since FitFormula needs the new size, and asks for a repaint even when the window
// keeps its size.
void TfmFormulaEditor::FormulaChanged(TFormula& formula) {
  TFormulaOnCanvas canvas(FMeasureBitmap.Canvas());
  if (formula.Root) formula.Root->Measure(canvas);
  FitFormula();
  update();
}

void TfmFormulaEditor::CaretMoved(TFormula&) { update(); }

void TfmFormulaEditor::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  LayOut();
}

void TfmFormulaEditor::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred on the screen. (The keyboard layout is not switched: Russian
  // letters are read as the Latin letters of their keys, see keyPressEvent.)
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  setFocus(Qt::OtherFocusReason);
}

// --- keys -------------------------------------------------------------------

void TfmFormulaEditor::keyPressEvent(QKeyEvent* e) {
  // The event is taken here and not passed to QDialog, whose own handling of Enter and Escape
  // would press a default button or reject the dialog.
  e->accept();
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  int key = WindowsKey(e->key());
  // Qt reports a Cyrillic key by its Unicode value, which WindowsKey does not know. "Я" (0x042F)
  // becomes "Z" and so the code of Ctrl+Z. The upper limit leaves out Qt's special keys, which lie
  // above 0xFFFF.
  if (ctrl && key == 0 && e->key() > 0xFF && e->key() <= 0xFFFF)  // Ctrl+Я with the Russian layout
    key = WindowsKey(QChar(LatinOfRussianKey(static_cast<char16_t>(e->key()))).toUpper().unicode());
  if (ctrl && key == 'Z' && (e->modifiers() & Qt::ShiftModifier)) key = 'Y';
  // A key is handled in two passes: its code here for moving, erasing and commands, then its text
  // below for typing. Enter and Escape act in the second pass, where they arrive as the characters
  // 13 and 27.
  Guarded([&] { FormKeyDown(key, ctrl); });
  // Ctrl with a letter types nothing (some platforms give the letter as its text).
  if (ctrl && !(e->modifiers() & Qt::AltModifier)) return;
  // Keys that edit (Delete, Backspace) or move do that alone: their control
  // characters (Delete gives 127) type nothing.
  if (key == kKeyDelete || key == kKeyBackspace) return;
  const std::u16string text = e->text().toStdU16String();
  for (char16_t unit : text) {
    if (unit == 0x7F) continue;
    char16_t ch = LatinOfRussianKey(unit);
    if (ch == u'\u221A') ch = u'\\';  // √ is the root key
    // ×, ÷ and the true minus as the keys that write them (* / -).
    const std::u16string spelled = SpellTypedSigns(std::u16string_view(&ch, 1));
    for (char16_t c : spelled) {
      const char byte = UnicodeToByte(c);
      if (byte == '?' && c != u'?') continue;  // not in the code page
      // Each character is guarded on its own and so becomes an undo step of its own if it changes
      // the formula.
      Guarded([&] { FormKeyPress(byte); });
    }
    if (!isVisible()) break;  // Enter or Escape closed the window
  }
}

void TfmFormulaEditor::FormKeyPress(char ch) {
  // Unsigned, because char may be signed: bytes such as 0xE8 would then be negative, fail the test
  // for 32 and miss the case labels above 127.
  unsigned char c = static_cast<unsigned char>(ch);
  // The keys for root, power and fraction also lie above 32 and replace the selection. Enter and
  // Escape lie below it, so confirming with everything selected does not empty the formula.
  if (c >= 32 && c != 0x7F) DropSelection(true);  // typing replaces the selected formula
  switch (c) {
    case 'e':
    case 'E': c = 0xE6; break;  // the constant e: e is never a variable
    case '[': c = '{'; break;   // brackets belong to the markup
    case ']': c = '}'; break;
    case '<': c = 0xE0; break;
    case '>': c = 0xE1; break;
    default: break;
  }
  // Works on the byte as replaced by the switch above, so a typed "[" reaches the term as "{" and
  // cannot be mistaken for markup.
  switch (c) {
    case '\\': Formula->InsertStructure(kInsertSqrt); break;
    case '^': Formula->InsertStructure(kInsertPower); break;
    case '/': Formula->InsertStructure(kInsertDrob); break;
    case kVkReturn: done(kFormulaOk); break;
    case kVkEscape: done(kFormulaCancel); break;
    default:
      if (Formula->Current) Formula->Current->TypeChar(static_cast<char>(c));
      break;
  }
}

void TfmFormulaEditor::FormKeyDown(int key, bool ctrl) {
  if (ctrl && key == 'C') {
    QMessageBox::information(this, windowTitle(), ToQString(Formula->Root->Text));
  }
  if (ctrl && key == 'A') {
    FAllSelected = !Formula->Text.empty();
    update();
    return;
  }
  // Delete and Backspace take the selected formula away; the arrows, Ctrl+Z
  // and Ctrl+Y drop the selection and act as usual. (Typed characters
  // replace it, FormKeyPress.)
  const bool erase = key == kKeyDelete || key == kKeyBackspace;
  const bool moves = key == kVkLeft || key == kVkUp || key == kVkRight || key == kVkDown;
  // The order of the tests matters: DropSelection runs only for these keys, and the early return
  // needs both a selection and an erasing key. Delete with a selection ends here; without one,
  // DropSelection gives false and the key goes on to the caret's term. An arrow drops the
  // selection and still moves.
  if ((erase || moves || (ctrl && (key == 'Z' || key == 'Y'))) && DropSelection(erase) && erase) return;
  if (ctrl && key == 'Z') {
    if (!Undo()) QApplication::beep();
    return;
  }
  if (ctrl && key == 'Y') {
    if (!Redo()) QApplication::beep();
    return;
  }
  TTerm* current = Formula->Current;
  if (!current) return;
  // Up and Down walk the caret just as Left and Right do. Other keys go to the term's KeyDown,
  // which acts on Backspace and Delete alone.
  if (key == kVkLeft || key == kVkUp) current->CaretLeft();
  else if (key == kVkRight || key == kVkDown) current->CaretRight();
  else current->KeyDown(key);
}

// --- mouse ------------------------------------------------------------------

void TfmFormulaEditor::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (childAt(p)) return;  // a press on a tool bar that no button took
  Guarded([&] { FormMouseDown(p.x(), p.y()); });
}

void TfmFormulaEditor::FormMouseDown(int x, int y) {
  DropSelection(false);
  TFormulaOnCanvas canvas(FMeasureBitmap.Canvas());
  // The coordinates are those of the window, the same ones in which Paint recorded the terms'
  // rectangles.
  Formula->Root->ClickAt(x, y, canvas);
  Formula->SyncCaretPath();
  update();
}

bool TfmFormulaEditor::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Memo1->viewport() && e->type() == QEvent::MouseButtonPress) {
    Memo1MouseDown();
    // Returning true consumes the press, so the text edit does not begin a text selection with it.
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

// --- buttons ----------------------------------------------------------------

void TfmFormulaEditor::bt0Click(const QToolButton* sender) {
  if (!sender) return;
  const std::string caption = FromQString(sender->text());
  // The loop stands inside one Guarded call, so the whole caption is a single undo step.
  Guarded([&] {
    for (char c : caption) FormKeyPress(c);
  });
}

void TfmFormulaEditor::InsertStructure(int kind) {
  Guarded([&] {
    // Emptying the selected formula and inserting the structure share one Guarded call, so one
    // Undo brings the old formula back.
    DropSelection(true);
    Formula->InsertStructure(kind);
  });
}

void TfmFormulaEditor::btDrobClick() { InsertStructure(kInsertDrob); }
void TfmFormulaEditor::btPowerClick() { InsertStructure(kInsertPower); }
void TfmFormulaEditor::btSqrtClick() { InsertStructure(kInsertSqrt); }
void TfmFormulaEditor::btAbsClick() { InsertStructure(kInsertModul); }
void TfmFormulaEditor::btSkobClick() { InsertStructure(kInsertSkob); }
void TfmFormulaEditor::btPiClick() { Guarded([&] { FormKeyPress(static_cast<char>(0xE8)); }); }
void TfmFormulaEditor::btOKClick() { done(kFormulaOk); }

void TfmFormulaEditor::btHelpClick() {
  // The button is checkable and has already changed its state when clicked arrives, so the help
  // text simply follows it.
  Memo1->setVisible(btHelp->isChecked());
  if (Memo1->isVisible()) Memo1->raise();
}

void TfmFormulaEditor::Memo1MouseDown() {
  Memo1->hide();
  // Keeps the button in step with the hidden text, so that its next click shows the help again.
  // setChecked does not emit clicked, so btHelpClick is not run from here.
  btHelp->setChecked(false);
}

}  // namespace vx
