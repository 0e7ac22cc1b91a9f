/*
 * Builds the form around two boards, the pupil's and the sample's, and keeps files, grading, zoom
 * and layout in step with them. LoadFile fills the main board, counts its templates and sets
 * SampleMode from the companion it finds; SaveFile and Check then act on that mode. Buttons, keys,
 * wheel and pinch all scale the main scene together with RodRadius, so that rods added later match
 * those already there. The constructor lays the form out last, because FormResize moves the
 * children it has just made.
 */
#include "space/form/CnsEzk.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

#include "common/widgets/MyPanel.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtCursors.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "space/form/SpaceIcons.h"
#include "space/model/FrameCheck.h"

namespace vx::space {

namespace {

constexpr int kStatusHeight = 22;
constexpr TColor kStatusColour = 0x804000;

}  // namespace

std::string TfmCnsEzk::StatusText() {
  return Cp("Левая кнопка - добавить стержень, правая кнопка - удалить стержень");
}

std::string TfmCnsEzk::NoTemplatesText() {
  return Cp("В упражнении нет шести стержней-образцов: новые стержни предлагаются не во всех направлениях");
}

TfmCnsEzk::TfmCnsEzk(QWidget* owner) : TfmCns(owner) {
  InitSpaceResources();
  setWindowTitle(QString::fromUtf8("Каркасы"));

  Space = new TBulSpa(this);
  // Without this the board would scale only its scene, and RodRadius would no longer fit the rods
  // shown.
  Space->OnZoom = [this](double factor) { ZoomBy(factor); };
  Space->Tag = 1;
  Space->SetBackgroundColor(Color());
  connect(Space, &TBulSpa::MousePressed, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { SpaceMouseDown(b, p.x(), p.y()); });
  connect(Space, &TBulSpa::MouseMoved, this,
          [this](Qt::MouseButtons b, Qt::KeyboardModifiers, QPoint p) { SpaceMouseMove(b, p.x(), p.y()); });

  pnSample = new vx::TMyToolBar(this);
  pnSample->setGeometry(560, 16, 280, 320);
  pnSample->setFrameStyle(QFrame::NoFrame);  // flat, no bevels
  pnSample->SetCaption(Cp("Образец"));
  SpaceSample = new TBulSpa(pnSample);
  SpaceSample->SetBackgroundColor(Color());
  TMyPanel::SetAlign(SpaceSample, TAlign::Client);
  pnSample->hide();

  pnTools = CreateToolPalette(this, QRect(3, 3, 54, 150), &ToolBar1);
  btPlus = ToolBar1->AddButton(EzkImage(0), QString::fromUtf8("Увеличить (Ctrl +)"));
  btMinus = ToolBar1->AddButton(EzkImage(1), QString::fromUtf8("Уменьшить (Ctrl -)"));
  btHelp = ToolBar1->AddButton(EzkImage(2), QString::fromUtf8("Помощь (F1)"));
  // btPlusMouseDown copies this property into TimerTag, where ZoomStep takes 1 as in and anything
  // else as out.
  btPlus->setProperty("tag", 1);
  btMinus->setProperty("tag", 0);
  for (QToolButton* b : {btPlus, btMinus}) {
    connect(b, &QToolButton::pressed, this, [this, b] { btPlusMouseDown(b); });
    connect(b, &QToolButton::released, this, [this] { btPlusMouseUp(); });
  }
  connect(btHelp, &QToolButton::clicked, this, [this] { btHelpClick(); });

  Timer = new QTimer(this);
  Timer->setInterval(50);
  Timer->setTimerType(Qt::PreciseTimer);
  connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

  CreateStatusLine();
  // The board and the status line were made later, and Qt stacks later siblings on top, so these
  // two are brought back above them.
  pnSize->raise();
  pnResult->raise();
  // The sample's starting position belongs to the present width, so the first FormResize has to
  // see a difference of zero.
  FLastWidth = width();
  FormResize();
}

TfmCnsEzk::~TfmCnsEzk() = default;

void TfmCnsEzk::CreateStatusLine() {
  pnStatus = new QFrame(this);
  pnStatus->setFrameStyle(QFrame::NoFrame);
  Bevel1 = new QFrame(pnStatus);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Raised);
  Bevel1->setLineWidth(1);
  lbStatus = new QLabel(pnStatus);
  lbStatus->setFont(DesignFont("Tahoma", -13, true));
  SetTextColor(lbStatus, kStatusColour);
  lbStatus->setText(ToQString(StatusText()));
  pnPlay = new QLabel(pnStatus);
  pnPlay->setPixmap(QPixmap::fromImage(PlayPicture()));
  pnPlay->setCursor(CursorOf(crHandPoint));
  pnPlay->setToolTip(QString::fromUtf8("Запустить демонстрацию"));
  // A QLabel has no clicked signal; eventFilter catches the release of the left button instead.
  pnPlay->installEventFilter(this);
}

bool TfmCnsEzk::eventFilter(QObject* watched, QEvent* e) {
  if (watched == pnPlay && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    pnPlayClick();
    return true;
  }
  return TfmCns::eventFilter(watched, e);
}

// ------------------------------------------------------------- operations --

void TfmCnsEzk::ClearBoard() {
  // With TemplateCount at 0 as well, no body added later is taken for a template.
  Space->Scene.Clear();
  TemplateCount = 0;
  Space->Redraw();
}

// False covers both a missing and a damaged file; only the damaged one sets DamagedCompanion.
// Errors other than EInOutError pass on to the caller.
bool TfmCnsEzk::LoadCompanion(const std::string& path) {
  if (!FileExists(path)) return false;
  try {
    SpaceSample->LoadFromFile(path);
    return true;
  } catch (const EInOutError& e) {
    // The exercise stays usable; the pupil is told, and the file is kept as
    // it is (it travels unchanged with the saved work).
    SpaceSample->Scene.Clear();
    SpaceSample->Redraw();
    // From here on SaveFile copies this file instead of writing the emptied board, and Check does
    // not compare against it.
    DamagedCompanion = path;
    lbStatus->setText(ToQString(Cp("Образец повреждён: ") + e.what()));
    return false;
  }
}

void TfmCnsEzk::LoadFile(const std::string& path) {
  TfmCns::LoadFile(path);
  // Zooming the previous exercise may have changed the radius.
  RodRadius = kRodRadius;
  HitIndex = TDepthRenderer::kNoBody;
  Space->LoadFromFile(path);
  TemplateCount = int(std::min<std::size_t>(kTemplates, Space->Scene.Count()));
  // Templates() skips bodies that are not cylinders: six first bodies with one of another kind
  // give TemplateCount 6 but only 5 templates, and the message is shown.
  const bool allTemplates = TemplateCount == kTemplates && int(Templates().size()) == kTemplates;
  lbStatus->setText(ToQString(allTemplates ? StatusText() : NoTemplatesText()));

  // When both companions exist the sample wins and the answer is not read.
  SampleMode = FileExists(path + ".sample") ? 1 : FileExists(path + ".answer") ? 2 : 0;
  DamagedCompanion.clear();
  // Comes after the status text is set, so that a message about a damaged companion is not
  // overwritten. SampleMode stays as it is even then, which lets SaveFile still carry the file
  // along.
  if (SampleMode != 0) LoadCompanion(path + CompanionExt());
  pnSample->setVisible(SampleMode == 1);
}

void TfmCnsEzk::SaveFile(const std::string& path) {
  Space->SaveToFile(path);
  if (SampleMode == 0) return;
  const std::string companion = path + CompanionExt();
  // A readable companion is written from its board. A damaged one is copied byte for byte, and
  // left alone when the work is saved back to the same place.
  if (DamagedCompanion.empty())
    SpaceSample->SaveToFile(companion);
  else if (ResolvePath(companion) != ResolvePath(DamagedCompanion))
    WriteFileAtomic(companion, ReadFileBytes(DamagedCompanion));
}

// LoadCompanion returns true only after a complete read, so SampleMode turns to 2 only with a
// whole answer in SpaceSample; otherwise the base form's Check decides.
std::uint8_t TfmCnsEzk::Check() {
  // Work saved before the author gave the exercise its answer takes the
  // answer now (and keeps it beside the work from then on).
  if (SampleMode == 0 && !CnsFile.empty() && !FileExists(CnsFile + ".sample") &&
      LoadCompanion(CnsFile + ".answer"))
    SampleMode = 2;
  // An answer that cannot be read grades nothing (the status line says why).
  if (SampleMode != 2 || !DamagedCompanion.empty()) return TfmCns::Check();
  const TFrameDiff diff = CompareFrames(Space->Scene, SpaceSample->Scene);
  return diff.Equal() ? ShowVerdict(1, FrameRightVerdict()) : ShowVerdict(2, FrameWrongVerdict(diff));
}

// ------------------------------------------------------------------- zoom --

void TfmCnsEzk::btPlusMouseDown(QToolButton* sender) {
  // Set before the call below, which already reads it.
  TimerTag = sender->property("tag").toInt();
  TimerTimer();  // a press makes one step at once; holding the button repeats it
  Timer->start();
}

void TfmCnsEzk::btPlusMouseUp() { Timer->stop(); }

void TfmCnsEzk::TimerTimer() { ZoomStep(TimerTag); }

// RodRadius is multiplied by 1.1 going in and divided by 1.1 going out, so a step each way brings
// it back: 4.862 to 5.348 to 4.862.
void TfmCnsEzk::ZoomStep(int tag) {
  if (tag == 1) return ZoomBy(1.1);
  Space->Scene.ScaleAll(double(1.0f / 1.1f));  // the step the buttons have always made
  RodRadius /= 1.1;
  Space->Redraw();
}

// The factor is not checked here; TBulSpa::Zoom drops those that are not above zero before it
// calls OnZoom.
void TfmCnsEzk::ZoomBy(double factor) {
  // The rods keep their thickness on the screen's scale.
  Space->Scene.ScaleAll(factor);
  RodRadius *= factor;
  Space->Redraw();
}

void TfmCnsEzk::btHelpClick() { ShowHelp(); }

void TfmCnsEzk::pnPlayClick() { Space->Demonstrate(); }

bool TfmCnsEzk::FormKeyDown(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    btHelpClick();
    return true;
  }
  if (!(e->modifiers() & Qt::ControlModifier)) return false;
  switch (e->key()) {
    // On many keyboards plus shares its key with the equals sign, so Ctrl with that key zooms in
    // without Shift.
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      ZoomStep(1);
      return true;
    case Qt::Key_Minus:
      ZoomStep(0);
      return true;
    default:
      return false;
  }
}

void TfmCnsEzk::FormResize() {
  TfmCns::FormResize();
  // A resize that comes before the board is made has nothing to lay out.
  if (!Space) return;
  const int boardHeight = std::max(0, height() - kStatusHeight);
  Space->setGeometry(0, 0, width(), boardHeight);
  pnStatus->setGeometry(0, boardHeight, width(), kStatusHeight);
  Bevel1->setGeometry(0, 0, width(), 2);
  pnPlay->setGeometry(width() - 32 - 2, 1, 32, 21);
  // At width 800 the text runs from 6 to 762 and the play picture starts at 766, which leaves a
  // gap of 4.
  lbStatus->setGeometry(6, 2, std::max(0, width() - 44), kStatusHeight - 2);
  // Shifted by the change in width: when the form grows from 800 to 900, a panel at 560 goes to
  // 660.
  pnSample->move(pnSample->x() + width() - FLastWidth, pnSample->y());
  // The expand button in the corner never covers the sample's title.
  if (pnSize->isVisibleTo(this) && pnSample->geometry().intersects(pnSize->geometry()))
    pnSample->move(pnSize->x() - pnSample->width() - 4, pnSample->y());
  FLastWidth = width();
}

void TfmCnsEzk::changeEvent(QEvent* e) {
  TfmCns::changeEvent(e);
  // The event can come before the board exists, and a palette change that leaves the form's colour
  // alone needs no rendering.
  if (e->type() == QEvent::PaletteChange && Space && Color() != Space->BackgroundColor()) {
    Space->SetBackgroundColor(Color());  // the boards take the form's colour
    SpaceSample->SetBackgroundColor(Color());
    Space->Redraw();
    SpaceSample->Redraw();
  }
}

}  // namespace vx::space
