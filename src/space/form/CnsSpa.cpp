/*
 * Builds the stereometry form's widgets and turns its buttons, keys and menu into modes of the
 * board. A mode button carries its mode in the "tag" property; clicks, shortcuts and menu choices
 * end in btHandClick, which passes that tag to Space and checks the button. Loading, clearing and
 * mouse events on the board lead to SpaceMouseDown, which brings the size panel in line with the
 * current body. The constructor's order matters: pictures come before the buttons that show them,
 * and the status panels before the board is given one.
 */
#include "space/form/CnsSpa.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QColorDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "common/widgets/MyPanel.h"
#include "common/widgets/MyToolBar.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "space/form/SpaceIcons.h"
#include "space/model/SolidCriteria.h"

namespace vx::space {

namespace {

constexpr TColor kPaintColor = 0xAA5500;  // red 0, green 0x55, blue 0xAA

// The menu of solids: tag (the body mode), caption, picture.
struct TSolidItem {
  QAction* TfmCnsSpa::*Item;
  int Tag;
  const char* Caption;
  int Picture;
};
// The tag is both the mode given to the board and the kind N1Click tests. Picture indexes Buttons
// and does not follow the tag: the cone has tag 6 but picture 4. Item names the member that the
// constructor fills with the action.
const TSolidItem kSolids[] = {
    {&TfmCnsSpa::N1, 1, "Куб", 0},      {&TfmCnsSpa::N2, 2, "Тетраэдр", 1},
    {&TfmCnsSpa::N3, 3, "Пирамида", 2}, {&TfmCnsSpa::N4, 4, "Призма", 3},
    {&TfmCnsSpa::N5, 5, "Параллелепипед", 13}, {&TfmCnsSpa::N6, 6, "Конус", 4},
    {&TfmCnsSpa::N7, 7, "Цилиндр", 5},  {&TfmCnsSpa::N8, 8, "Шар", 6},
};

int TagOf(const QObject* o) { return o->property("tag").toInt(); }

}  // namespace

TfmCnsSpa::TfmCnsSpa(QWidget* owner) : TfmCns(owner) {
  InitSpaceResources();
  setWindowTitle(QString::fromUtf8("Пространство"));
  for (int i = 0; i < SpaImageCount; ++i) Buttons.push_back(SpaImage(i));
  imColor = FillTemplate();

  Space = new TBulSpa(this);
  Space->SetBackgroundColor(Color());
  connect(Space, &TBulSpa::MousePressed, this, [this] { SpaceMouseDown(); });
  connect(Space, &TBulSpa::MouseReleased, this, [this] { SpaceMouseDown(); });

  pnTools = CreateToolPalette(this, QRect(3, 3, 54, 334), &ToolBar1);

  btFig = AddButton(0, "Куб (Ctrl+F)", 1);
  btHand = AddButton(7, "Рука (Ctrl+H)", kModeHand);
  btPlus = AddButton(8, "Больше (Ctrl +)", kModeZoomIn);
  btMinus = AddButton(9, "Меньше (Ctrl -)", kModeZoomOut);
  btDel = AddButton(10, "Ластик (Ctrl+D)", kModeEraser);
  btFill = AddButton(11, "Заливка (Ctrl+B)", kModeFill);
  btColorDialog = AddButton(14, "Выбор цвета (Ctrl+C)", 0);
  btHelp = AddButton(12, "Помощь (F1)", 0);
  ModeButtons = new QButtonGroup(this);
  ModeButtons->setExclusive(true);
  for (QToolButton* b : {btFig, btHand, btPlus, btMinus, btDel, btFill}) {
    b->setCheckable(true);
    ModeButtons->addButton(b);
    // btFig is left out because it works on press and release, so that holding it can open the
    // menu.
    if (b != btFig) connect(b, &QToolButton::clicked, this, [this, b] { btHandClick(b); });
  }
  connect(btFig, &QToolButton::pressed, this, [this] { btFigMouseDown(); });
  connect(btFig, &QToolButton::released, this, [this] { btFigMouseUp(); });
  connect(btColorDialog, &QToolButton::clicked, this, [this] { btColorDialogClick(); });
  connect(btHelp, &QToolButton::clicked, this, [this] { btHelpClick(); });

  // The menu mark in btFig's lower right corner, 4 pixels inside its edges.
  imMenu = new QLabel(btFig);
  const QImage mark = MenuMark();
  imMenu->setPixmap(QPixmap::fromImage(mark));
  imMenu->setGeometry(btFig->width() - mark.width() - 4, btFig->height() - mark.height() - 4, mark.width(),
                      mark.height());
  imMenu->setAttribute(Qt::WA_TransparentForMouseEvents);

  PopupMenu1 = new QMenu(this);
  MenuGroup = new QActionGroup(PopupMenu1);
  MenuGroup->setExclusive(true);
  for (const TSolidItem& s : kSolids) {
    QAction* a = PopupMenu1->addAction(IconOf(Buttons[std::size_t(s.Picture)]), QString::fromUtf8(s.Caption));
    a->setCheckable(true);
    a->setProperty("tag", s.Tag);
    a->setProperty("picture", s.Picture);
    MenuGroup->addAction(a);
    connect(a, &QAction::triggered, this, [this, a] { N1Click(a); });
    this->*s.Item = a;
  }
  // setChecked does not emit triggered, so N1Click does not run here; the check just matches
  // btFig's starting tag 1.
  N1->setChecked(true);

  TimerMenu = new QTimer(this);
  TimerMenu->setInterval(100);
  connect(TimerMenu, &QTimer::timeout, this, [this] { TimerMenuTimer(); });

  ColorD = new QColorDialog(this);
  CreateInfo();
  CreateStatusBar();

  // FormCreate.
  Space->PaintColor = kPaintColor;
  RefreshFillButton();
  Space->StatusBar = stBarPanels[2];
  // setChecked emits no clicked signal, so the mode has to be set separately on the next line.
  btHand->setChecked(true);
  Space->SetMode(kModeHand);

  // New child widgets stack above older ones, so the board would cover these panels without the
  // raise.
  pnSize->raise();
  pnResult->raise();
  FormResize();
}

TfmCnsSpa::~TfmCnsSpa() = default;

QToolButton* TfmCnsSpa::AddButton(int picture, const char* hintUtf8, int tag) {
  QToolButton* b = ToolBar1->AddButton(Buttons[std::size_t(picture)], QString::fromUtf8(hintUtf8));
  b->setProperty("tag", tag);
  return b;
}

void TfmCnsSpa::CreateStatusBar() {
  stBar = new QWidget(this);
  SetWidgetColor(stBar, clSilver);
  auto* row = new QHBoxLayout(stBar);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QLabel(stBar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i < 2) panel->setFixedWidth(50);
    row->addWidget(panel, i == 2 ? 1 : 0);
    stBarPanels[i] = panel;
  }
}

// ------------------------------------------------------------- operations --

void TfmCnsSpa::ClearBoard() {
  Space->Scene.Clear();
  Space->Redraw();
  SpaceMouseDown();
}

// The base's part runs first. An exception from the scene's read skips all the steps after it, and
// with an empty scene Current stays as the read left it.
void TfmCnsSpa::LoadFile(const std::string& path) {
  TfmCns::LoadFile(path);
  Space->LoadFromFile(path);
  if (Space->Scene.Count() > 0) Space->Scene.Current = Space->Scene.Body(0);
  SpaceMouseDown();
  // click() rather than setChecked, since the clicked signal is what leads to btHandClick and
  // SetMode.
  btHand->click();
}

void TfmCnsSpa::SaveFile(const std::string& path) { Space->SaveToFile(path); }

std::uint8_t TfmCnsSpa::Check() {
  const std::string criteria = CnsFile + ".2";
  if (CnsFile.empty() || !FileExists(criteria)) return TfmCns::Check();
  const std::vector<TBodyNeed> unmet = UnmetNeeds(Space->Scene, ParseSolidCriteria(ReadFileBytes(criteria), criteria));
  return unmet.empty() ? ShowVerdict(1, SolidsRightVerdict()) : ShowVerdict(2, SolidsWrongVerdict(unmet));
}

void TfmCnsSpa::Off() {
  TfmCns::Off();
  stBar->hide();
  pnTools->hide();
  pnInfo->hide();
}

// --------------------------------------------------------------- handlers --

void TfmCnsSpa::btHandClick(QToolButton* sender) {
  Space->SetMode(TagOf(sender));
  sender->setChecked(true);  // the group puts every other one up
}

// The last solid is selected at once, on the press. A release within 100 ms stops the timer and
// leaves it at that; a longer hold opens the menu.
void TfmCnsSpa::btFigMouseDown() {
  btHandClick(btFig);
  TimerMenu->start();
}

void TfmCnsSpa::btFigMouseUp() { TimerMenu->stop(); }

void TfmCnsSpa::TimerMenuTimer() {
  // QTimer repeats by default, and the release may go to the menu instead of btFig, so the timer
  // is stopped here.
  TimerMenu->stop();
  btFig->setDown(false);  // the menu takes the mouse; the button must not stay pressed
  PopupMenu1->popup(btFig->mapToGlobal(QPoint(btFig->width(), 0)));
}

void TfmCnsSpa::N1Click(QAction* item) {
  item->setChecked(true);
  const int tag = TagOf(item);
  Space->SetMode(tag);
  // The tag must be stored before btHandClick, which reads it back from btFig and sets the mode
  // from it. Later short presses then reuse this solid.
  btFig->setProperty("tag", tag);
  btFig->setIcon(item->icon());
  btFig->setToolTip(item->text());
  btHandClick(btFig);
  if (tag != kKindPyramid && tag != kKindPrism) return;
  std::string answer;
  // The solid is already chosen by now, so cancelling only keeps the old side count.
  if (!AskSideCount(Cp(tag == kKindPyramid ? "Пирамида" : "Призма"), std::to_string(Space->SideCount), answer))
    return;
  long long n = 0;
  if (!TryParseInt(Trim(answer), n)) return;  // not a whole number: the count stays
  const auto count = uint8_t(n & 255);
  if (count < TSpaceScene::kMinSideCount) {
    Space->SetHint(Cp("В основании должно быть не меньше трёх сторон"));
    return;
  }
  Space->SideCount = count;
}

bool TfmCnsSpa::AskSideCount(const std::string& caption, const std::string& current, std::string& answer) {
  bool ok = false;
  const QString text = QInputDialog::getText(this, ToQString(caption), QString::fromUtf8("Введи число сторон в основании: "),
                                             QLineEdit::Normal, ToQString(current), &ok);
  if (ok) answer = FromQString(text);
  return ok;
}

bool TfmCnsSpa::ExecuteColorDialog(TColor& colour) {
  ColorD->setCurrentColor(ToQColor(Space->PaintColor));
  if (ColorD->exec() != QDialog::Accepted) return false;
  colour = FromQColor(ColorD->selectedColor());
  return true;
}

void TfmCnsSpa::btColorDialogClick() {
  TColor chosen;
  if (!ExecuteColorDialog(chosen)) return;
  Space->PaintColor = chosen;
  RefreshFillButton();
}

void TfmCnsSpa::RefreshFillButton() {
  // Starts from the untouched template each time: once coloured, the picture may no longer have
  // the red areas that mark where the paint goes.
  Buttons[11] = ColourTemplatePicture(imColor, Space->PaintColor);
  btFill->setIcon(IconOf(Buttons[11]));
}

void TfmCnsSpa::btHelpClick() { ShowHelp(); }

bool TfmCnsSpa::FormKeyDown(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    btHelpClick();
    return true;
  }
  if (!(e->modifiers() & Qt::ControlModifier)) return false;
  QToolButton* select = nullptr;
  switch (e->key()) {
    case Qt::Key_B: select = btFill; break;
    case Qt::Key_D: select = btDel; break;
    case Qt::Key_F: select = btFig; break;
    case Qt::Key_H: select = btHand; break;
    // Plus often shares a key with the equals sign, so both codes zoom in, with or without Shift.
    case Qt::Key_Equal:
    case Qt::Key_Plus: select = btPlus; break;
    case Qt::Key_Minus: select = btMinus; break;
    case Qt::Key_C:
      btColorDialogClick();
      return true;
    default:
      return false;
  }
  // Called directly, without btFig's pressed signal, so Ctrl+F picks the last solid and does not
  // start the menu timer.
  btHandClick(select);
  return true;
}

void TfmCnsSpa::FormResize() {
  TfmCns::FormResize();
  // Space is null until the constructor has made the board; the constructor's last step calls this
  // again to lay everything out.
  if (!Space) return;
  // As high as its panels' text needs (at least the design's 22 pixels):
  // the text, the panel's frame and the bar's margins.
  const QLabel* panel = stBarPanels[2];
  // With a 1 pixel frame, a font 16 pixels high gives 16 + 2 + 2 + 4 = 24, while one of 12 gives
  // 20 and is lifted to 22.
  const int status = std::max(22, QFontMetrics(panel->font()).height() + 2 * panel->frameWidth() + 2 + 4);
  Space->setGeometry(0, 0, width(), std::max(0, height() - status));
  stBar->setGeometry(0, height() - status, width(), status);
}

void TfmCnsSpa::changeEvent(QEvent* e) {
  TfmCns::changeEvent(e);
  // The colour comparison skips the redraw for palette changes that leave the form's background as
  // it was.
  if (e->type() == QEvent::PaletteChange && Space && Color() != Space->BackgroundColor()) {
    Space->SetBackgroundColor(Color());  // the board takes the form's colour (the page may change it)
    Space->Redraw();
  }
}

}  // namespace vx::space
