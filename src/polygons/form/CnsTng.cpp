/*
 * Builds the polygons exercise form: a work board over the whole form, a tool palette on it and a
 * second, disabled board that shows the sample. Buttons, the texture menu and shortcuts only set
 * the work board's fill mode, fill colour, texture and scale; the board's own mouse code then acts
 * on them. Loading decides whether there is a sample, and saving and checking go by that result,
 * so a load has to come before them.
 */
#include "polygons/form/CnsTng.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/model/Criteria.h"
#include "common/widgets/MyPanel.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "polygons/board/TngResources.h"
#include "polygons/model/TngCheck.h"
#include "polygons/model/TngFile.h"

namespace vx::tng {
TfmCnsTng::TfmCnsTng(QWidget* owner) : TfmCns(owner) {
  InitPolygonsResources();
  setWindowTitle(QString::fromUtf8("Многоугольники"));
  // Kept by button number, not by place in the palette, so AddButton(6, ...) below finds the
  // mosaic icon although it comes fourth.
  for (int i = 0; i < ButtonIconCount; ++i) Buttons.push_back(ButtonImage(i));

  Tng = new TBulTng(this, size());
  Tng->Color = Color();

  imColor = new QLabel(Tng);
  imColor->setGeometry(0, 0, 32, 32);
  imColor->setPixmap(QPixmap::fromImage(FillColorTemplate()));
  imColor->hide();

  pnTools = vx::CreateToolPalette(Tng, QRect(3, 3, 54, 294), &ToolBar1);

  btHand = AddButton(0, "Рука (Ctrl+H)");
  btPlus = AddButton(1, "Больше (Ctrl +)");
  btMinus = AddButton(2, "Меньше (Ctrl -)");
  btMosaic = AddButton(6, "Мозаика");
  btFill = AddButton(3, "Заливка (Ctrl+B)");
  btColorDialog = AddButton(4, "Выбор цвета (Ctrl+C)");
  btHelp = AddButton(5, "Помощь (F1)");
  btHand->setCheckable(true);
  btFill->setCheckable(true);
  btHand->setAutoExclusive(true);
  btFill->setAutoExclusive(true);
  // The checked hand matches the board's initial FillMode of false; the two exclusive buttons show
  // which mode a press on the board will use.
  btHand->setChecked(true);
  btMosaic->setCheckable(true);
  btMosaic->hide();  // mosaic mode is set by the exercise file only
  btPlus->setProperty("tag", 1);
  btMinus->setProperty("tag", 0);
  connect(btHand, &QToolButton::clicked, this, [this] { btHandClick(); });
  connect(btFill, &QToolButton::clicked, this, [this] { btFillClick(); });
  connect(btColorDialog, &QToolButton::clicked, this, [this] { btColorDialogClick(); });
  connect(btMosaic, &QToolButton::clicked, this, [this] { btMosaicClick(); });
  connect(btHelp, &QToolButton::clicked, this, [this] { btHelpClick(); });
  for (QToolButton* b : {btPlus, btMinus}) {
    // Pressed and released are used instead of clicked, so that holding the button can repeat the
    // step.
    connect(b, &QToolButton::pressed, this, [this, b] { btPlusMouseDown(b); });
    connect(b, &QToolButton::released, this, [this] { btPlusMouseUp(); });
  }

  pnSample = new vx::TMyToolBar(this);
  pnSample->setGeometry(536, 64, 280, 320);
  pnSample->SetCaption(vx::Cp("Образец"));
  // The size is passed at creation because the board takes its origin from it then: 280 x 300 puts
  // the origin at (140, 150).
  TngSample = new TBulTng(pnSample, QSize(pnSample->width(), pnSample->height() - 20));
  TngSample->Color = Color();
  // A disabled widget gets no mouse input, so the pupil cannot move the sample's pieces.
  TngSample->setEnabled(false);
  vx::TMyPanel::SetAlign(TngSample, vx::TAlign::Client);
  pnSample->hide();

  ColorDialog1 = new QColorDialog(this);

  PMTextures = new QMenu(this);
  auto* group = new QActionGroup(PMTextures);
  group->setExclusive(true);
  // The order matters: N1Click takes an item's position in the menu as the texture number, 0 for
  // plain colour and 1 to 5 for the tiles.
  const struct { QAction** item; const char* caption; int icon; } items[] = {
      {&N1, "Цвет", 4},          {&N11, "\"Дуб\"", 7},     {&N21, "\"Орех\"", 8},
      {&N31, "\"Ясень\"", 9},    {&N41, "\"Пузырьки\"", 10}, {&N51, "\"Линии\"", 11},
  };
  for (const auto& it : items) {
    QAction* a = PMTextures->addAction(vx::IconOf(Buttons[it.icon]), QString::fromUtf8(it.caption));
    a->setCheckable(true);
    group->addAction(a);
    connect(a, &QAction::triggered, this, [this, a] { N1Click(a); });
    *it.item = a;
  }
  N1->setChecked(true);

  Timer1 = new QTimer(this);
  Timer1->setInterval(50);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  // The work board was created after these two panels and would otherwise cover them.
  pnSize->raise();
  pnResult->raise();
  // Set before FormResize, which moves the sample panel by the change in width; here that change
  // is 0.
  FLastWidth = width();
  FormResize();
}

TfmCnsTng::~TfmCnsTng() = default;

QToolButton* TfmCnsTng::AddButton(int icon, const char* hintUtf8) {
  return ToolBar1->AddButton(Buttons[icon], QString::fromUtf8(hintUtf8));
}

// ------------------------------------------------------------- operations --

void TfmCnsTng::ClearBoard() {
  // Clear removes the pieces without repainting, so the redraw has to follow.
  Tng->Clear();
  Tng->Redraw();
}

void TfmCnsTng::LoadFile(const std::string& path) {
  TfmCns::LoadFile(path);
  // A failure here goes to the caller before the sample's state is touched; a failure in the
  // sample is caught below and only hides its panel.
  Tng->LoadFromFile(path);
  const std::string sample = path + ".sample";
  HasSample = vx::FileExists(sample);
  if (HasSample) {
    try {
      TngSample->LoadFromFile(sample);
    } catch (const EInOutError&) {
      HasSample = false;  // shown as missing, and so never written over
    }
  }
  pnSample->setVisible(HasSample);
}

void TfmCnsTng::SaveFile(const std::string& path) {
  Tng->SaveToFile(path);
  // The sample goes beside the work under the same name, where LoadFile looks for it when that
  // work is opened again.
  if (HasSample) TngSample->SaveToFile(path + ".sample");
}

std::uint8_t TfmCnsTng::Check() {
  const std::string criteria = CnsFile + ".2";
  // An exercise without a \".2\" criteria file is left to the base form's check.
  if (CnsFile.empty() || !vx::FileExists(criteria)) return TfmCns::Check();
  const TTngCriterion criterion = ParseTngCriteria(ReadFileBytes(criteria), criteria);
  // The sample shown beside the work, else the exercise's own.
  const std::string samplePath = CnsFile + ".sample";
  // Stays empty when the shown sample is used; otherwise it is filled from the exercise's file,
  // which may differ from the file last loaded.
  TTngDoc loaded;
  if (!HasSample) {
    if (!vx::FileExists(samplePath)) BadCriteria(criteria, Cp("у упражнения нет образца ") + samplePath + ".");
    LoadTngFile(samplePath, loaded);
  }
  const TTngVerdict v = CheckTng(*Tng, HasSample ? *TngSample : loaded, criterion, samplePath);
  return ShowVerdict(v.Code, v.Text);
}

// --------------------------------------------------------------- handlers --

void TfmCnsTng::btHandClick() {
  Tng->FillMode = false;
  Tng->Redraw();
}

void TfmCnsTng::btFillClick() {
  Tng->FillMode = true;
  Tng->Redraw();
}

void TfmCnsTng::btColorDialogClick() { PMTextures->popup(btColorDialog->mapToGlobal(QPoint(0, 40))); }

void TfmCnsTng::btMosaicClick() {
  // The button is hidden: mosaic mode comes from the exercise file.
}

void TfmCnsTng::btHelpClick() { ShowHelp(); }

// Returns false when the dialog is cancelled and leaves color unset, so callers must not read it
// then.
bool TfmCnsTng::ExecuteColorDialog(TColor& color) {
  ColorDialog1->setCurrentColor(vx::ToQColor(Tng->FillColor));
  if (ColorDialog1->exec() != QDialog::Accepted) return false;
  color = vx::FromQColor(ColorDialog1->selectedColor());
  return true;
}

void TfmCnsTng::N1Click(QAction* sender) {
  sender->setChecked(true);
  const int position = int(PMTextures->actions().indexOf(sender));
  if (position < 0) return;
  Tng->FillTexture = std::uint8_t(position);
  if (position == 0) {
    TColor chosen;
    if (!ExecuteColorDialog(chosen)) return;
    Tng->FillColor = chosen;
    Buttons[3] = FillColorIcon(chosen);
    btFill->setIcon(vx::IconOf(Buttons[3]));
    return;
  }
  // Texture icons start at button 7, so position 2 (walnut) takes Buttons[8].
  btFill->setIcon(vx::IconOf(Buttons[6 + position]));
}

// A press makes one step at once; held, the steps repeat after a pause.
void TfmCnsTng::btPlusMouseDown(QToolButton* sender) {
  Timer1Tag = sender->property("tag").toInt();
  Timer1Timer();
  // Must come after Timer1Timer, which sets the interval to 50 and would undo the longer first
  // wait. Steps fall at 0, 400, 450, 500 ms and so on.
  Timer1->start(400);
}

void TfmCnsTng::btPlusMouseUp() { Timer1->stop(); }

void TfmCnsTng::Timer1Timer() {
  Timer1->setInterval(50);
  // The two steps are inverse: a scale of 10 grows to 11 and shrinks back to 10, up to rounding.
  if (Timer1Tag == 1) Tng->SetScale(Tng->Scale * 1.1);
  else Tng->SetScale(Tng->Scale / 1.1);
}

// Returns true when the key was used here. Apart from F1, a key counts only with Ctrl held.
bool TfmCnsTng::FormKeyDown(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    btHelpClick();
    return true;
  }
  if (!(e->modifiers() & Qt::ControlModifier)) return false;
  switch (e->key()) {
    case Qt::Key_H:
      // setChecked does not emit clicked, so the handler is called directly; without it the button
      // would change but the board's mode would not.
      btHand->setChecked(true);
      btHandClick();
      return true;
    case Qt::Key_B:
      btFill->setChecked(true);
      btFillClick();
      return true;
    case Qt::Key_C:
      btColorDialogClick();
      return true;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      Tng->SetScale(Tng->Scale * 1.1);
      return true;
    case Qt::Key_Minus:
      Tng->SetScale(Tng->Scale / 1.1);
      return true;
    default:
      return false;
  }
}

void TfmCnsTng::FormResize() {
  TfmCns::FormResize();
  // A resize can arrive before the constructor has made the boards.
  if (!Tng) return;
  Tng->setGeometry(rect());
  // Keeps the panel's distance from the right edge: when the form widens from 800 to 900, a panel
  // at x = 536 moves to 636.
  pnSample->move(pnSample->x() + width() - FLastWidth, pnSample->y());
  FLastWidth = width();
}

void TfmCnsTng::changeEvent(QEvent* e) {
  TfmCns::changeEvent(e);
  // Comparing the colours avoids repainting both boards for palette changes that leave the form's
  // colour as it was.
  if (e->type() == QEvent::PaletteChange && Tng && Color() != Tng->Color) {
    // The boards take the form's colour (the page may change it).
    Tng->Color = TngSample->Color = Color();
    Tng->Redraw();
    TngSample->Redraw();
  }
}

}  // namespace vx::tng
