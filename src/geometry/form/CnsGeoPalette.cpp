// The palette of the geometry form: the tool buttons, the six tool menus
// that a long press on a group button opens, the options menu with its
// dialogs, and the number field for the rotation angle and the homothety
// coefficient.
#include <QActionGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

#include "common/widgets/Mess.h"
#include "common/widgets/MyPanel.h"
#include "geometry/form/CnsGeo.h"
#include "geometry/form/CnsGeoIcons.h"
#include "geometry/board/ToolCursor.h"
#include "platform/Errors.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

// Used for both the tool strip and the panel inside it, so the two read as one surface.
constexpr TColor kPaletteColour = 0xECE9E6;
// Highest line width the options dialog accepts, itself included. The refusal message prints this
// constant, so check and text stay in step when it changes.
constexpr int kMaxLineWidth = 100;

// A number as the status bar shows it: general format, decimal comma.
QString GeneralFormat(double v) { return ToQString(ReplaceAll(FormatReal(v), ".", ",")); }

}  // namespace

// ------------------------------------------------------------ tool button --

TGeoToolButton::TGeoToolButton(QWidget* parent) : QToolButton(parent) {}

// MouseDown goes out before the base class handles the press, so by then the form has already
// chosen the tool and started the menu timer. Buttons other than the left one take only the normal
// Qt path.
void TGeoToolButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && isEnabled()) emit MouseDown(this);
  QToolButton::mousePressEvent(e);
}

// MouseUp is what stops the long-press timer. It is sent for any left release, wherever the
// pointer is by then, so moving off the button before letting go still cancels the menu.
void TGeoToolButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit MouseUp(this);
  QToolButton::mouseReleaseEvent(e);
}

// The base class paints first, so the mark lies on top of the icon. A null Mark means there is
// nothing to add.
void TGeoToolButton::paintEvent(QPaintEvent* e) {
  QToolButton::paintEvent(e);
  if (Mark.isNull()) return;
  // ToolBar1AdvancedCustomDrawButton: the mark in the lower right corner.
  QPainter p(this);
  // Leaves a gap of 2 pixels to the right and bottom edges: on a button 31 wide, a mark 7 wide
  // starts at x = 31 - 7 - 2 = 22.
  p.drawImage(width() - Mark.width() - 2, height() - Mark.height() - 2, Mark);
}

// Qt calls this on a click to toggle a checkable button. For the tool buttons it does nothing,
// because btHandClick sets their checked states; a toggle here would let a second click on the
// chosen tool release it.
void TGeoToolButton::nextCheckState() {
  if (!KeptByForm) QToolButton::nextCheckState();
}

// ------------------------------------------------------------------ build --

TGeoToolButton* TfmCnsGeo::AddButton(int image, const char* hintUtf8, int tag) {
  // Needs ToolBar1 with its grid layout already in place. The image number must be a valid index
  // into Buttons, as it is used without a check.
  auto* b = new TGeoToolButton(ToolBar1);
  b->setAutoRaise(true);  // flat
  b->setFixedSize(31, 30);
  b->setIconSize(QSize(24, 24));
  b->ImageIndex = image;
  b->setIcon(IconOf(Buttons[static_cast<std::size_t>(image)]));
  b->setToolTip(QString::fromUtf8(hintUtf8));
  b->setFocusPolicy(Qt::NoFocus);
  b->Tag = tag;
  // A tag of 0 or more makes a tool button: checkable, held down by the form and listed in
  // FToolButtons, which btHandClick walks through to release the others. Buttons with -1 stay out
  // of that list.
  if (tag >= 0) {
    b->setCheckable(true);
    b->KeptByForm = true;
    FToolButtons.push_back(b);
  }
  auto* grid = static_cast<QGridLayout*>(ToolBar1->layout());
  // The count before adding gives the cell, two to a row: the fifth button finds n = 4 and goes to
  // row 2, column 0. The order of the AddButton calls is therefore the layout of the palette.
  int n = grid->count();
  grid->addWidget(b, n / 2, n % 2);
  return b;
}

// Builds the strip and its buttons and connects them. It has to run before CreateToolMenus and
// CreateValuesWindow, which use the buttons made here.
void TfmCnsGeo::CreatePalette() {
  pnTools = new vx::TMyToolBar(this);
  pnTools->setGeometry(4, 3, 69, 326);
  pnTools->SetColor(kPaletteColour);
  pnTools->SetCaption(Cp("Меню:"));
  pnTools->TitlePanel->setFont(DesignFont("Tahoma", -13));
  SetTextColor(pnTools->TitlePanel, clWhite);

  ToolBar1 = new vx::TFilledPanel(pnTools);
  SetWidgetColor(ToolBar1, kPaletteColour);
  auto* grid = new QGridLayout(ToolBar1);
  grid->setContentsMargins(2, 3, 2, 2);
  grid->setSpacing(0);
  grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  vx::TMyPanel::SetAlign(ToolBar1, vx::TAlign::Client);

  // The tag given to a group button is the tool it starts with. It has to match the first item of
  // that button's menu in CreateToolMenus, since AddToolMenu checks the first item.
  btNew = AddButton(giNew, "Начать заново", -1);
  btHand = AddButton(giHand, "Рука (Ctrl+H)", tcHand);
  btUndo = AddButton(giUndo, "Отменить (Ctrl+Z)", -1);
  btRedo = AddButton(giRedo, "Вернуть (Ctrl+Shift+Z)", -1);
  btPoint = AddButton(giPoint, "Точка (Ctrl+P)", tcPoint);
  btLine = AddButton(giLine, "Прямая (Ctrl+L)", tcLine);
  btCircle = AddButton(giCircle, "Окружность (Ctrl+C)", tcCircle);
  btCons = AddButton(giPerpendicular, "Перпендикуляр (Ctrl+M)", tcPerpendicular);
  btDel = AddButton(giEraser, "Ластик (Ctrl+D)", tcEraser);
  btSel = AddButton(giMarker, "Маркер (Ctrl+S)", tcMarker);
  btBrush = AddButton(giBrush, "Фломастер (Ctrl+B)", tcBrush);
  btPen = AddButton(giNamingPen, "Авторучка (Ctrl+N)", tcNamingPen);
  btMorph = AddButton(giSymmetry, "Осевая симметрия (Ctrl+G)", tcSymmetry);
  btMes = AddButton(giRuler, "Линейка (Ctrl+A)", tcRuler);
  btScale = AddButton(giZoomIn, "Увеличить (Ctrl +/-)", tcZoomIn);
  btOptions = AddButton(giOptions, "Настройки", -1);
  btValues = AddButton(giValues, "Калькулятор (Ctrl+K)", -1);
  btHelp = AddButton(giHelp, "Помощь (F1)", -1);
  btValues->setCheckable(true);
  // Only the button's look is set here; the board is not told of a tool.
  btHand->setChecked(true);
  // btOptions carries the mark as well, but it is no group button: its menu opens on a plain
  // click, without the timer.
  for (TGeoToolButton* b : {btScale, btLine, btCircle, btCons, btMes, btMorph, btOptions}) b->Mark = imMenu;

  const std::array<TGeoToolButton*, 6> groups = {btScale, btLine, btCircle, btCons, btMes, btMorph};
  // Group buttons react to press and release, as the length of the press matters. The other tool
  // buttons wait for a complete click, so a press that is dragged off them chooses nothing.
  for (TGeoToolButton* b : FToolButtons) {
    bool group = std::find(groups.begin(), groups.end(), b) != groups.end();
    if (group) {
      // A press chooses the tool at once; held, it opens the menu.
      connect(b, &TGeoToolButton::MouseDown, this, &TfmCnsGeo::GroupButtonMouseDown);
      connect(b, &TGeoToolButton::MouseUp, this, [this] { btLineMouseUp(); });
    } else {
      connect(b, &QToolButton::clicked, this, [this, b] { btHandClick(b); });
    }
  }
  connect(btNew, &QToolButton::clicked, this, [this] { btNewClick(); });
  connect(btUndo, &QToolButton::clicked, this, [this] { btUndoClick(); });
  connect(btRedo, &QToolButton::clicked, this, [this] { btRedoClick(); });
  connect(btOptions, &QToolButton::clicked, this, [this] { btOptionsClick(); });
  connect(btValues, &QToolButton::clicked, this, [this] { btValuesClick(); });
  connect(btHelp, &QToolButton::clicked, this, [this] { btHelpClick(); });
}

// Builds one exclusive menu from caption and tool code pairs and attaches it to its button. The
// group number must be the button's position in the array of GroupButton, because the timer finds
// the button again by that number alone.
QMenu* TfmCnsGeo::AddToolMenu(TGeoToolButton* button, int group,
                               std::initializer_list<std::pair<const char*, int>> items) {
  auto* menu = new QMenu(this);
  auto* radio = new QActionGroup(menu);
  radio->setExclusive(true);
  for (const auto& [captionUtf8, tag] : items) {
    // Each tag passed in needs a case below: image is used as an index into Buttons right after
    // the switch, and -1 is not a valid one.
    int image = -1;
    // The picture of each tool (the tool table's image column).
    switch (tag) {
      case tcZoomIn: image = giZoomIn; break;
      case tcZoomOut: image = giZoomOut; break;
      case tcLine: image = giLine; break;
      case tcSegment: image = giSegment; break;
      case tcRay: image = giRay; break;
      case tcVector: image = giVector; break;
      case tcPolygon: image = giPolygon; break;
      case tcCircle: image = giCircle; break;
      case tcCompass: image = giCompass; break;
      case tcArc: image = giArc; break;
      case tcDisc: image = giDisc; break;
      case tcPerpendicular: image = giPerpendicular; break;
      case tcMidpoint: image = giMidpoint; break;
      case tcParallel: image = giParallel; break;
      case tcBisector: image = giBisector; break;
      case tcRuler: image = giRuler; break;
      case tcProtractor: image = giProtractor; break;
      case tcArea: image = giArea; break;
      case tcSymmetry: image = giSymmetry; break;
      case tcRotation: image = giRotation; break;
      case tcTranslation: image = giTranslation; break;
      case tcHomothety: image = giHomothety; break;
      default: break;
    }
    QAction* a = menu->addAction(IconOf(Buttons[static_cast<std::size_t>(image)]), QString::fromUtf8(captionUtf8));
    a->setCheckable(true);
    // The tool code and picture number travel with the action; ToolMenuItemClick reads both back
    // when the item is picked.
    a->setData(tag);
    a->setProperty("imageIndex", image);
    radio->addAction(a);
  }
  menu->actions().first()->setChecked(true);
  button->GroupMenu = menu;
  button->GroupIndex = group;
  return menu;
}

// The group numbers 0 to 5 follow the array in GroupButton. In each menu the first item is the
// tool its button was created with, and EnableConstructions also relies on the perpendicular being
// first in mnCons.
void TfmCnsGeo::CreateToolMenus() {
  mnScale = AddToolMenu(btScale, 0, {{"Увеличить", tcZoomIn}, {"Уменьшить", tcZoomOut}});
  mnLine = AddToolMenu(btLine, 1,
                       {{"Прямая", tcLine}, {"Отрезок", tcSegment}, {"Луч", tcRay}, {"Вектор", tcVector},
                        {"Многоугольник", tcPolygon}});
  mnCircle = AddToolMenu(btCircle, 2,
                         {{"Окружность", tcCircle}, {"Окружность данного радиуса", tcCompass},
                          {"Дуга окружности", tcArc}, {"Круг", tcDisc}});
  mnCons = AddToolMenu(btCons, 3,
                       {{"Перпендикуляр", tcPerpendicular}, {"Середина отрезка", tcMidpoint},
                        {"Параллельная прямая", tcParallel}, {"Биссектриса", tcBisector}});
  mnMes = AddToolMenu(btMes, 4, {{"Линейка", tcRuler}, {"Транспортир", tcProtractor}, {"Площадь", tcArea}});
  mnMorph = AddToolMenu(btMorph, 5,
                        {{"Осевая симметрия", tcSymmetry}, {"Поворот", tcRotation},
                         {"Параллельный перенос", tcTranslation}, {"Гомотетия", tcHomothety}});
  // Pairs each menu with its handler, so that one loop connects all items. The handlers differ
  // only in the button they hand to ToolMenuItemClick.
  const struct {
    QMenu* menu;
    void (TfmCnsGeo::*handler)(QAction*);
  } handlers[] = {
      {mnScale, &TfmCnsGeo::mnMash1Click}, {mnLine, &TfmCnsGeo::mnFig1Click},
      {mnCircle, &TfmCnsGeo::MenuItem21Click}, {mnCons, &TfmCnsGeo::mnFig12Click},
      {mnMes, &TfmCnsGeo::mnMes1Click}, {mnMorph, &TfmCnsGeo::mnMorph1Click},
  };
  for (const auto& h : handlers)
    for (QAction* a : h.menu->actions())
      connect(a, &QAction::triggered, this, [this, a, fn = h.handler] { (this->*fn)(a); });
}

// These items act on the drawing's settings and leave the current tool alone. Only the grid item
// is checkable; EnableConstructions brings its tick in line with the board.
void TfmCnsGeo::CreateOptionsMenu() {
  mnOptions = new QMenu(this);
  MenuItem16 = mnOptions->addAction(OptionIcon("linecolour"), QString::fromUtf8("Цвет линии"));
  N20 = mnOptions->addAction(OptionIcon("fillcolour"), QString::fromUtf8("Цвет заливки"));
  MenuItem17 = mnOptions->addAction(OptionIcon("linewidth"), QString::fromUtf8("Толщина линии"));
  N14 = mnOptions->addAction(OptionIcon("font"), QString::fromUtf8("Шрифт"));
  N15 = mnOptions->addAction(OptionIcon("grid"), QString::fromUtf8("Сетка"));
  N15->setCheckable(true);
  connect(MenuItem16, &QAction::triggered, this, [this] { MenuItem16Click(); });
  connect(N20, &QAction::triggered, this, [this] { N20Click(); });
  connect(MenuItem17, &QAction::triggered, this, [this] { MenuItem17Click(); });
  connect(N14, &QAction::triggered, this, [this] { N14Click(); });
  connect(N15, &QAction::triggered, this, [this] { N15Click(); });
}

// ------------------------------------------------------------ tool choice --

void TfmCnsGeo::btHandClick(TGeoToolButton* sender) {
  // Buttons without a tool are ignored, so the current tool and the checked states stay as they
  // are.
  if (!sender || sender->Tag < 0) return;
  // The tool changes before the number field is filled: Edit1Change asks Geo->Tool() which value
  // to write, and with the old tool still set the new text could land in the wrong one.
  Geo->SetTool(sender->Tag);
  // The chosen button down, the other tool buttons up (the values button
  // keeps showing whether its window is open).
  for (TGeoToolButton* b : FToolButtons) b->setChecked(b == sender);
  QLabel* label = stBarPanels[0];
  // Rotation and homothety share the one field Edit1. It is loaded with the value the board now
  // holds and relabelled; for other tools field and label are cleared away.
  if (sender->Tag == tcRotation) {
    Edit1->setText(GeneralFormat(Geo->Input().RotationAngle));
    Edit1->show();
    label->setText(QString::fromUtf8(" Угол:"));
  } else if (sender->Tag == tcHomothety) {
    Edit1->setText(GeneralFormat(Geo->Input().HomothetyCoefficient));
    Edit1->show();
    label->setText(QString::fromUtf8(" Коэфф:"));
  } else {
    Edit1->hide();
    label->clear();
  }
}

void TfmCnsGeo::ShortcutTool(TGeoToolButton* button) {
  // A tool the exercise switched off stays off from the keyboard too.
  if (button->isEnabled()) btHandClick(button);
}

void TfmCnsGeo::Edit1Change() {
  // Accepts a decimal comma as well as a point: "-0,5" is parsed as "-0.5". Half-typed or
  // unreadable text leaves the last good value in force.
  std::string text = ReplaceAll(FromQString(Edit1->text()), ",", ".");
  long double v = 0;
  // Finiteness is tested on the double, because that is the type stored: a number that fits a long
  // double but not a double is refused too.
  if (!TryParseReal(text, v) || !std::isfinite(static_cast<double>(v))) return;  // not a number yet
  if (Geo->Tool() == tcRotation) Geo->Input().RotationAngle = static_cast<double>(v);
  else if (Geo->Tool() == tcHomothety) Geo->Input().HomothetyCoefficient = static_cast<double>(v);
}

TGeoToolButton* TfmCnsGeo::GroupButton(int groupIndex) const {
  // The order here is the meaning of GroupIndex and must agree with the numbers in
  // CreateToolMenus. Numbers outside 0 to 5 give null, which includes the -1 of a button without a
  // group.
  const std::array<TGeoToolButton*, 6> groups = {btScale, btLine, btCircle, btCons, btMes, btMorph};
  return groupIndex >= 0 && groupIndex < 6 ? groups[static_cast<std::size_t>(groupIndex)] : nullptr;
}

void TfmCnsGeo::GroupButtonMouseDown(TGeoToolButton* sender) {
  // The tool is in force from the moment of the press, so a short press needs nothing more. The
  // timer only decides whether the menu opens as well.
  btHandClick(sender);
  TimerMenuTag = sender->GroupIndex;
  TimerMenu->start();
}

// A release before the timer fires means a short press: the tool stays chosen and no menu appears.
void TfmCnsGeo::btLineMouseUp() { TimerMenu->stop(); }

void TfmCnsGeo::TimerMenuTimer() {
  // Stopped first so that one press opens the menu once, even if the timer is a repeating one.
  TimerMenu->stop();
  TGeoToolButton* button = GroupButton(TimerMenuTag);
  if (!button || !button->GroupMenu) return;
  button->setDown(false);  // the menu takes the mouse: the release never comes
  PopUpAtTopRight(button->GroupMenu, button);
}

void TfmCnsGeo::PopUpAtTopRight(QMenu* menu, QWidget* button) {
  // The menu's corner goes to the button's top right corner in screen coordinates. popup() returns
  // at once; the choice arrives later through the action's triggered signal.
  menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
}

// Makes the picked tool the button's own: after "Отрезок" is picked, btLine carries tcSegment, and
// its next short press chooses the segment again. Tag must be written before btHandClick, which
// takes the tool from it.
void TfmCnsGeo::ToolMenuItemClick(TGeoToolButton* button, QAction* item) {
  // setChecked emits toggled but not triggered, so this does not call the handler again.
  item->setChecked(true);
  const int tag = item->data().toInt();
  Geo->SetTool(tag);
  button->Tag = tag;
  button->ImageIndex = item->property("imageIndex").toInt();
  button->setIcon(IconOf(Buttons[static_cast<std::size_t>(button->ImageIndex)]));
  button->setToolTip(item->text());
  btHandClick(button);
}

void TfmCnsGeo::mnMash1Click(QAction* item) { ToolMenuItemClick(btScale, item); }
void TfmCnsGeo::mnFig1Click(QAction* item) { ToolMenuItemClick(btLine, item); }
void TfmCnsGeo::MenuItem21Click(QAction* item) { ToolMenuItemClick(btCircle, item); }
void TfmCnsGeo::mnFig12Click(QAction* item) { ToolMenuItemClick(btCons, item); }
void TfmCnsGeo::mnMes1Click(QAction* item) { ToolMenuItemClick(btMes, item); }
void TfmCnsGeo::mnMorph1Click(QAction* item) { ToolMenuItemClick(btMorph, item); }

// Brings the construction menu and button in line with the exercise's list of switched-off tools.
// Run it whenever the document or that list changes, after the menus have been created.
void TfmCnsGeo::EnableConstructions() {
  const std::string& disabled = Geo->Document().Disabled;
  // The list holds tool codes with a space on both sides, the first and last included. The spaces
  // keep codes apart: a search for " 1 " does not hit " 12 ".
  auto off = [&](int tag) { return disabled.find(" " + std::to_string(tag) + " ") != std::string::npos; };
  for (QAction* a : mnCons->actions()) a->setEnabled(!off(a->data().toInt()));
  // The perpendicular decides for the whole button: with it switched off the button is disabled,
  // and the other constructions cannot be reached through it either.
  btCons->setEnabled(!off(tcPerpendicular));
  // The button keeps no tool that the exercise switched off.
  if (off(btCons->Tag) && !off(tcPerpendicular)) {
    // Menu tick, tag, picture and hint are moved back together, so that the button shows the tool
    // its next press will choose.
    QAction* first = mnCons->actions().first();
    first->setChecked(true);
    btCons->Tag = tcPerpendicular;
    btCons->ImageIndex = giPerpendicular;
    btCons->setIcon(IconOf(Buttons[giPerpendicular]));
    btCons->setToolTip(QString::fromUtf8("Перпендикуляр (Ctrl+M)"));
  }
  // A construction tool that is now switched off gives way to the hand.
  for (QAction* a : mnCons->actions())
    if (a->data().toInt() == Geo->Tool() && off(Geo->Tool())) btHandClick(btHand);
  // Only the tick is set: setChecked does not emit triggered, so N15Click is not called and the
  // board is not changed.
  N15->setChecked(Geo->ShowGrid());
}

// ---------------------------------------------------------------- options --

void TfmCnsGeo::btOptionsClick() { PopUpAtTopRight(mnOptions, btOptions); }

void TfmCnsGeo::SetBrushColour(TColor colour) {
  // The picture is replaced in Buttons as well as on the button, so a later IconOf for giBrush
  // shows the new colour too. Line and fill colour both end here, so the brush shows whichever was
  // chosen last.
  Buttons[giBrush] = BrushPicture(imColor, colour);
  if (btBrush) btBrush->setIcon(IconOf(Buttons[giBrush]));
}

void TfmCnsGeo::MenuItem16Click() {
  TColor chosen = 0;
  // Without a dialog hook, or when it returns false, document and brush picture stay untouched.
  if (!AskColour || !AskColour(Geo->Document().LineColour, chosen)) return;
  Geo->Document().LineColour = chosen;
  SetBrushColour(chosen);
}

void TfmCnsGeo::N20Click() {
  TColor chosen = 0;
  if (!AskColour || !AskColour(Geo->Document().FillColour, chosen)) return;
  Geo->Document().FillColour = chosen;
  SetBrushColour(chosen);
}

void TfmCnsGeo::MenuItem17Click() {
  std::string answer;
  if (!AskLineWidth || !AskLineWidth(Geo->Pen.Width, answer)) return;
  long long width = 0;
  // The range is checked on the long long, before the cast to int, so a huge number cannot wrap
  // into a valid width. 0 and 100 pass, 101 and -1 are refused.
  if (!TryParseInt(Trim(answer), width) || width < 0 || width > kMaxLineWidth) {
    // A conversion error: the width stays as it was.
    ShowMess(this, mkFailure,
             Cp("Толщина линии — целое число от 0 до ") + std::to_string(kMaxLineWidth) + ".", 0);
    return;
  }
  Geo->Pen.Width = static_cast<int>(width);
  Geo->Redraw();
}

void TfmCnsGeo::N14Click() {
  // The dialog works on a copy, so a cancelled choice cannot leave a half-changed font on the
  // board.
  TFont font = Geo->Font;
  if (!AskFont || !AskFont(font)) return;
  Geo->Font = font;
  Geo->Redraw();
}

// Qt has already flipped the tick when triggered arrives, so isChecked() is the state the user
// wants.
void TfmCnsGeo::N15Click() { Geo->SetShowGrid(N15->isChecked()); }

}  // namespace vx::geo
