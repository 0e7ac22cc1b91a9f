// The geometry form: its components, the player's operations, the keyboard
// shortcuts, the palette's undo and redo, the author's save and starting over.
#include "geometry/form/CnsGeo.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "common/widgets/Mess.h"
#include "common/widgets/MyPanel.h"
#include "geometry/form/CnsGeoIcons.h"
#include "geometry/model/GeoEngine.h"
#include "geometry/model/GeoFile.h"
#include "geometry/model/GeoHistory.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "platform/ScopeExit.h"

namespace vx::geo {

namespace {

// The height of pnStatus and the strip LayOutBoards takes off the board, so both follow this one
// number. Edit1 sits at y 3 with height 17, ending at 20, and has to stay inside it.
constexpr int kStatusHeight = 22;

// The Latin letter of a key for the shortcuts, whatever the keyboard layout:
// a Cyrillic letter stands for the Latin one on the same key (ЙЦУКЕН).
int LatinKey(const QKeyEvent* e) {
  int key = e->key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  static const struct {
    char16_t cyr;
    char latin;
  } kKeys[] = {
      {u'Ф', 'A'}, {u'И', 'B'}, {u'С', 'C'}, {u'В', 'D'}, {u'П', 'G'}, {u'Р', 'H'}, {u'О', 'J'},
      {u'Л', 'K'}, {u'Д', 'L'}, {u'Ь', 'M'}, {u'Т', 'N'}, {u'З', 'P'}, {u'Ы', 'S'}, {u'Я', 'Z'},
  };
  // While Ctrl is held the text can be empty or a control character, so the letter is also looked
  // for in the key code, both here and in the loop.
  QString text = e->text().toUpper();
  char16_t c = text.size() == 1 ? text.at(0).unicode() : 0;
  if (c == 0 && key > 0xFF) c = static_cast<char16_t>(QChar(key).toUpper().unicode());
  // Example: Я matches the entry with 'Z', and Key_A + 25 gives Key_Z, so Ctrl+Я undoes. A letter
  // without an entry returns its own key code; a new shortcut on such a letter needs a row in the
  // table.
  for (const auto& k : kKeys)
    if (k.cyr == c || static_cast<int>(k.cyr) == key) return Qt::Key_A + (k.latin - 'A');
  return key;
}

}  // namespace

// Builds the widgets first, then connects the board's signals and sets the default dialogs.
// FormCreate and FormResize come last because they use the status bar, the palette and both
// boards.
TfmCnsGeo::TfmCnsGeo(QWidget* owner) : TfmCns(owner) {
  InitGeometryResources();
  setWindowTitle(QString::fromUtf8("Плоскость"));

  Geo = new TBulGeo(this);
  Geo->Font.Name = "MS Sans Serif";
  Geo->Font.Height = -17;
  Geo->SetColor(Color());
  Geo->setFocusPolicy(Qt::ClickFocus);  // a click on the board brings the shortcuts back

  GeoCheck = new TBulGeo(this);
  // Parked wholly above the form's visible area, in the same rectangle LayOutBoards gives it while
  // no answer is shown.
  GeoCheck->setGeometry(0, -5000, 177, 153);
  GeoCheck->SetColor(0xC2EDFF);
  GeoCheck->PlaySounds = false;
  GeoCheck->setEnabled(false);  // it shows, it takes no clicks

  imColor = BrushTemplate();
  imMenu = MenuMark();
  // Numbers 28 and 29 have no picture, but their null images are pushed too, so that an index in
  // Buttons stays equal to the picture number.
  for (int i = 0; i < GeoImageCount; ++i) Buttons.push_back(ButtonImage(i));

  CreateStatusBar();
  CreatePalette();
  CreateToolMenus();
  CreateOptionsMenu();
  CreateValuesWindow();

  TimerMenu = new QTimer(this);
  TimerMenu->setInterval(200);
  // One start gives one timeout; a repeating timer would call TimerMenuTimer again every 200 ms
  // until stopped.
  TimerMenu->setSingleShot(true);
  connect(TimerMenu, &QTimer::timeout, this, [this] { TimerMenuTimer(); });

  connect(Geo, &TBulGeo::MousePressed, this, &TfmCnsGeo::GeoMouseDown);
  connect(Geo, &TBulGeo::MouseMoved, this, &TfmCnsGeo::GeoMouseMove);
  // Compares with the count GeoMouseDown stored at the press, so a release that leaves the number
  // of objects unchanged hides no message here.
  connect(Geo, &TBulGeo::MouseReleased, this, [this] {
    // A click that built something changed the construction.
    if (Geo->Document().Objects().size() != FObjectsAtPress) ConstructionChanged();
  });
  connect(Geo, &TBulGeo::Edited, this, &TfmCnsGeo::ConstructionChanged);
  connect(Geo, &TBulGeo::Dragged, this, [this](const TGeoMove& move) { FMoves.Record(Geo->Document(), move); });

  AskColour = [this](TColor current, TColor& chosen) {
    QColor c = QColorDialog::getColor(ToQColor(current), this);
    // A cancelled dialog gives an invalid colour; `chosen` is then left as it was.
    if (!c.isValid()) return false;
    chosen = FromQColor(c);
    return true;
  };
  AskLineWidth = [this](int current, std::string& answer) {
    bool ok = false;
    QString text = QInputDialog::getText(this, QString::fromUtf8("Ввод"), QString::fromUtf8("Введите толщину линии:"),
                                         QLineEdit::Normal, QString::number(current), &ok);
    if (ok) answer = FromQString(text);
    return ok;
  };
  AskFont = [this](TFont& font) {
    QFont start(ToQString(font.Name));
    // Height is negative for a size in pixels, so -17 becomes 17. Qt accepts only sizes above 0,
    // hence 13 when the height is 0.
    start.setPixelSize(std::abs(font.Height) > 0 ? std::abs(font.Height) : 13);
    start.setBold(font.Bold);
    start.setItalic(font.Italic);
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, start, this);
    if (!ok) return false;
    font.Name = FromQString(chosen.family());
    // Qt reports -1 pixels for a font set in points. The point size is then rounded to a whole
    // number: 10.5 becomes 11.
    if (chosen.pixelSize() > 0) font.Height = -chosen.pixelSize();
    else font.SetSize(static_cast<int>(chosen.pointSizeF() + 0.5));
    font.Bold = chosen.bold();
    font.Italic = chosen.italic();
    font.Underline = chosen.underline();
    font.StrikeOut = chosen.strikeOut();
    return true;
  };
  AskSaveFile = [this](std::string& fileName) {
    if (!SaveDlg.Execute(this)) return false;
    fileName = SaveDlg.FileName;
    return true;
  };

  FormCreate();
  // The widget raised last lies on top: pnResult over pnSize, over the values window, over the
  // palette, and all of them over the boards.
  pnTools->raise();
  ValuesWindow->raise();
  pnSize->raise();
  pnResult->raise();
  FormResize();
}

TfmCnsGeo::~TfmCnsGeo() = default;

void TfmCnsGeo::FormCreate() {
  Geo->Document().LineColour = 0;
  SetBrushColour(0);
  // The board's hint goes into the status bar's last panel.
  stBarPanels[2]->setText(ToQString(Geo->Hint()));
  // The signal reports later changes only, which is why the present hint is set by hand just
  // before.
  connect(Geo, &TBulGeo::HintChanged, stBarPanels[2], &QLabel::setText);
}

void TfmCnsGeo::CreateStatusBar() {
  pnStatus = new QWidget(this);
  pnStatus->setFixedHeight(kStatusHeight);
  stBar = new QWidget(pnStatus);
  auto* row = new QHBoxLayout(stBar);
  row->setContentsMargins(0, 1, 0, 1);
  row->setSpacing(2);
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QLabel(stBar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFont(DesignFont("Tahoma", -12));
    // Two panels of 50 pixels; the third has stretch 1 and takes the remaining width.
    if (i < 2) panel->setFixedWidth(50);
    row->addWidget(panel, i == 2 ? 1 : 0);
    stBarPanels[static_cast<std::size_t>(i)] = panel;
  }
  Edit1 = new QLineEdit(pnStatus);
  // Placed by hand over the second panel, which runs from 52 to 102 (50 plus the spacing of 2);
  // the box covers 54 to 98. Changing the panel widths or the spacing means moving it as well.
  Edit1->setGeometry(54, 3, 44, 17);
  Edit1->setFrame(false);
  Edit1->setFont(DesignFont("Tahoma", -12));
  Edit1->hide();
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
}

// ------------------------------------------------------------ operations --

void TfmCnsGeo::LoadFile(const std::string& path) {
  // The hint's range and the recorded drags refer to the construction about to be replaced. They
  // are dropped before reading, so they are gone even when the reader throws.
  FHasHint = false;
  FMoves.Clear();
  ConstructionChanged();
  TfmCns::LoadFile(path);
  // Also when the file reads only in part, the menus and the list follow what was read.
  const TScopeExit follow([this] {
    EnableConstructions();
    UpdateFormulaList();
  });
  vx::geo::LoadFromFile(Geo->Document(), path);
}

void TfmCnsGeo::SaveFile(const std::string& path) { vx::geo::SaveToFile(Geo->Document(), path); }

void TfmCnsGeo::Off() {
  TfmCns::Off();
  pnStatus->hide();
  pnTools->hide();
  // Has to follow the hiding of pnStatus: the layout then finds no status bar and gives the board
  // the full height.
  LayOutBoards();
}

void TfmCnsGeo::ShowPrompt(const std::string& path) {
  TGeoDocument& doc = Geo->Document();
  // The hint starts with the exercise's own objects, which the board has.
  std::size_t given = static_cast<std::size_t>(doc.GivenCount);
  if (!CnsFile.empty() && FileExists(CnsFile)) {
    TGeoDocument exercise;
    LoadFromFile(exercise, CnsFile);
    // The exercise is read afresh into a temporary document just to count its objects; without a
    // file, GivenCount serves.
    given = exercise.Objects().size();
  }
  ConstructionChanged();
  const std::size_t from = doc.Objects().size();
  std::size_t added = 0;
  {
    // Runs on leaving the block, by an exception too, so the screen matches the document after a
    // failed hint has been taken back.
    const TScopeExit show([&] {
      UpdateAll(doc);
      Geo->Redraw();
      RepaintValues();
    });
    try {
      added = AppendFromText(doc, ReadFileBytes(path), given);
    } catch (const EVexloError&) {
      // A hint that does not read whole adds nothing.
      while (doc.Objects().size() > from && doc.MoveLastToRedo()) {}
      // The partly read objects now lie on the redo stack; without this, redo would bring them
      // back.
      doc.EmptyRedoStack();
      throw;
    }
  }
  if (added == 0) return;
  FHasHint = true;
  // Example: 4 given objects and 3 of the pupil's make `from` 7; a hint of 2 objects gives the
  // range 7 to 9.
  FHintFrom = from;
  FHintTo = doc.Objects().size();
  FHintAppends = doc.AppendCount();
  ShowMess(this, mkPlain, Cp("Показана подсказка. Кнопка «Отменить» уберёт её."), 0);
}

// True while the hint's objects are the last on the board: nothing appended since, the count
// exactly at FHintTo, and no drag waiting to be undone first.
bool TfmCnsGeo::HintToUndo() const {
  const TGeoDocument& doc = Geo->Document();
  return FHasHint && doc.AppendCount() == FHintAppends && doc.Objects().size() == FHintTo && !FMoves.CanUndo(doc);
}

// The mirror of HintToUndo: the board is back at FHintFrom and the redo stack still holds at least
// the hint's objects, 2 for a range of 7 to 9.
bool TfmCnsGeo::HintToRedo() const {
  const TGeoDocument& doc = Geo->Document();
  return FHasHint && doc.AppendCount() == FHintAppends && doc.Objects().size() == FHintFrom &&
         doc.RedoStack().size() >= FHintTo - FHintFrom && !FMoves.CanRedo(doc);
}

// Moves objects one at a time until the count reaches the range's end, or its start when undoing.
// A failed move ends the loop, so a short stack cannot make it run forever.
void TfmCnsGeo::MoveHint(bool back) {
  TGeoDocument& doc = Geo->Document();
  if (back)
    while (doc.Objects().size() < FHintTo && doc.MoveRedoBack()) {}
  else
    while (doc.Objects().size() > FHintFrom && doc.MoveLastToRedo()) {}
  UpdateAll(doc);
  Geo->Redraw();
  RepaintValues();
}

void TfmCnsGeo::ConstructionChanged() { HideMessages(); }

void TfmCnsGeo::pnResultClick() {
  TfmCns::pnResultClick();
  Geo->setFocus(Qt::MouseFocusReason);
}

bool TfmCnsGeo::UnDo() {
  ConstructionChanged();
  // A drag after the hint goes back before the hint does.
  if (HintToUndo()) {
    MoveHint(false);
    return !Geo->Document().Objects().empty();
  }
  // MoveHint redraws for itself; on this path only the values are repainted here.
  bool more = FMoves.Undo(Geo->Document());
  RepaintValues();
  return more;
}

bool TfmCnsGeo::ReDo() {
  ConstructionChanged();
  if (HintToRedo()) {
    MoveHint(true);
    return !Geo->Document().RedoStack().empty();
  }
  bool more = FMoves.Redo(Geo->Document());
  RepaintValues();
  return more;
}

void TfmCnsGeo::GoDo(int n) {
  ConstructionChanged();
  GoTo(Geo->Document(), n);
  RepaintValues();
}

// -------------------------------------------------------------- handlers --

void TfmCnsGeo::btNewClick() {
  if (!CnsFile.empty()) {
    LoadFile(CnsFile);
    return;
  }
  Clear(Geo->Document());
  FMoves.Clear();
  UpdateFormulaList();
  // GeoMouseDown starts from this name when saving, so the old construction's file is not carried
  // over to the new one.
  SaveDlg.FileName.clear();
}

void TfmCnsGeo::btUndoClick() {
  // The pupil takes back his own steps only (his drags of the exercise's
  // points too), not the exercise's objects.
  const TGeoDocument& doc = Geo->Document();
  // Drags are asked about first because they leave the object count alone. With 4 given objects, 4
  // on the board and no drag, nothing happens, whereas UnDo itself has no such limit.
  if (FMoves.CanUndo(doc)) UnDo();
  else if (HintToUndo()) UnDo();  // the hint, as one step
  else if (static_cast<int>(doc.Objects().size()) > doc.GivenCount) UnDo();
}

void TfmCnsGeo::btRedoClick() { ReDo(); }

void TfmCnsGeo::btHelpClick() { ShowHelp(); }

void TfmCnsGeo::GeoMouseDown(Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint) {
  FObjectsAtPress = Geo->Document().Objects().size();
  // The author's shortcut: Shift+Ctrl+click saves the construction as it is.
  if ((modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier)) {
    std::string fileName = SaveDlg.FileName;
    // An empty std::function throws when called, so a form without a save dialog skips the saving.
    if (AskSaveFile && AskSaveFile(fileName)) SaveFile(fileName);
  }
}

void TfmCnsGeo::GeoMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint) {
  // The values follow a drag; a verdict over the moved drawing goes.
  if (buttons & Qt::LeftButton) {
    RepaintValues();
    ConstructionChanged();
  }
}

// Returns true for a key it has used up. Apart from F1, keys without Ctrl are left to others.
bool TfmCnsGeo::FormKeyDown(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    btHelpClick();
    return true;
  }
  if (!(e->modifiers() & Qt::ControlModifier)) return false;
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  switch (LatinKey(e)) {
    case Qt::Key_Z:
      if (shift) btRedoClick();
      else btUndoClick();
      return true;
    // Plus and equals usually share a key, as do minus and underscore, so zooming works with or
    // without Shift. Multiplying and dividing by the same 1.1 lets one step out cancel one step
    // in.
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      Geo->SetScale(Geo->Scale() * 1.1);
      return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      Geo->SetScale(Geo->Scale() / 1.1);
      return true;
    case Qt::Key_A: ShortcutTool(btMes); return true;
    case Qt::Key_B: ShortcutTool(btBrush); return true;
    case Qt::Key_C: ShortcutTool(btCircle); return true;
    case Qt::Key_D: ShortcutTool(btDel); return true;
    case Qt::Key_G: ShortcutTool(btMorph); return true;
    case Qt::Key_H: ShortcutTool(btHand); return true;
    case Qt::Key_L: ShortcutTool(btLine); return true;
    case Qt::Key_M: ShortcutTool(btCons); return true;
    case Qt::Key_N: ShortcutTool(btPen); return true;
    case Qt::Key_P: ShortcutTool(btPoint); return true;
    case Qt::Key_S: ShortcutTool(btSel); return true;
    case Qt::Key_K:
      // Setting the state from code sends no click, so the button is switched first and its
      // handler then called, in the order of a real click.
      btValues->setChecked(!btValues->isChecked());
      btValuesClick();
      return true;
    default:
      return false;
  }
}

void TfmCnsGeo::FormResize() {
  TfmCns::FormResize();
  // Geo is null until the constructor's body creates it, and LayOutBoards uses it unchecked.
  if (!Geo) return;
  LayOutBoards();
  Geo->Redraw();
}

void TfmCnsGeo::changeEvent(QEvent* e) {
  TfmCns::changeEvent(e);
  // The pupil's board takes the form's colour (the page may change it).
  if (e->type() == QEvent::PaletteChange && Geo && Geo->Color() != Color()) Geo->SetColor(Color());
}

// Reads FAnswerShown and the status bar's visibility, so callers change those first and lay out
// afterwards.
void TfmCnsGeo::LayOutBoards() {
  // Asks whether the bar would show if the form did; isVisible would be false while the form is
  // still hidden. At a height of 400 the board gets 378 with the bar and 400 without.
  const bool status = pnStatus->isVisibleTo(this);
  const int boardHeight = height() - (status ? kStatusHeight : 0);
  pnStatus->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
  stBar->setGeometry(0, 0, width(), kStatusHeight);
  Geo->setGeometry(0, 0, width(), boardHeight);
  if (FAnswerShown) GeoCheck->setGeometry(0, 0, width(), boardHeight);
  else GeoCheck->setGeometry(0, -5000, 177, 153);
}

}  // namespace vx::geo
