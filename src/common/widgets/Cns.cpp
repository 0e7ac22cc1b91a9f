#include "common/widgets/Cns.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>

#include "common/widgets/Mess.h"
#include "common/widgets/MyLibSystem.h"
#include "common/widgets/MyPanel.h"
#include "common/model/ResultStore.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtCursors.h"
#include "platform/QtText.h"
#include "platform/Shell.h"
#include "platform/Text.h"

namespace vx {
namespace {

constexpr TColor kFormColor = RGBColor(242, 251, 255);  // $FFFBF2
// The verdict: its letters, the least they shrink to when a long one would
// not fit the board, the room around its text and between it and the
// board's edges.
constexpr int kResultFontPixels = 43;
constexpr int kResultLeastPixels = 14;
constexpr int kResultPadding = 40;
constexpr int kResultMargin = 8;

bool IsPress(QEvent* e) {
  return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
}

bool IsClick(QEvent* e) {
  if (e->type() != QEvent::MouseButtonRelease) return false;
  auto* me = static_cast<QMouseEvent*>(e);
  return me->button() == Qt::LeftButton;
}

// A verdict is shown on one line, as it is measured.
std::string OneLine(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? " " : "") + lines[i];
  return out;
}

}  // namespace

bool TSaveDialog::Execute(QWidget* parent) {
  QFileDialog dlg(parent, ToQString(Title.empty() ? Cp("Сохранить как") : Title));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(ToQString(DefaultExt));
  if (!DefaultExt.empty())
    dlg.setNameFilters({ToQString("*." + DefaultExt), QStringLiteral("*")});
  if (!FileName.empty()) dlg.selectFile(QString::fromStdString(ResolvePath(FileName).string()));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  FileName = FromUtf8(dlg.selectedFiles().first().toStdString());
  return true;
}

TfmCns::TfmCns(QWidget* owner) : QWidget(owner) {
  InitCommonResources();
  setWindowTitle(QStringLiteral("fmCns"));
  resize(862, 602);
  setFont(DesignFont("Tahoma", -17));
  SetColor(kFormColor);

  pnSize = new QFrame(this);
  pnSize->setGeometry(830, 0, 32, 32);
  pnSize->setFrameStyle(QFrame::NoFrame);
  pnSize->setCursor(CursorOf(crHandPoint));
  SetWidgetColor(pnSize, clSilver);
  imFull = new QLabel(pnSize);
  imFull->setGeometry(0, 0, 32, 32);
  imFull->setPixmap(QIcon(QStringLiteral(":/common/full.svg")).pixmap(32, 32));
  imFull->setScaledContents(true);
  imFull->setCursor(CursorOf(crHandPoint));
  imFull->setToolTip(QString::fromUtf8("Развернуть на весь экран"));
  imFull->installEventFilter(this);

  pnResult = new QLabel(this);
  pnResult->hide();
  pnResult->setGeometry(128, 200, 329, 89);
  pnResult->setFrameStyle(QFrame::Box | QFrame::Plain);
  pnResult->setLineWidth(1);
  pnResult->setAlignment(Qt::AlignCenter);
  pnResult->setAutoFillBackground(true);  // in the form's colour
  pnResult->setCursor(CursorOf(crHandPoint));
  pnResult->setFont(DesignFont("Tahoma", -kResultFontPixels, true));
  pnResult->setWordWrap(true);
  pnResult->setText(QString::fromUtf8("Отлично!"));
  pnResult->installEventFilter(this);

  pnReason = new QLabel(this);
  pnReason->hide();
  pnReason->setAlignment(Qt::AlignCenter);
  pnReason->setWordWrap(true);
  pnReason->setAutoFillBackground(true);
  pnReason->setCursor(CursorOf(crHandPoint));
  pnReason->setFont(DesignFont("Tahoma", -16, true));
  pnReason->installEventFilter(this);

  if (qApp) qApp->installEventFilter(this);  // key preview
}

TfmCns::~TfmCns() = default;

void TfmCns::SetColor(TColor c) {
  FColor = c;
  SetWidgetColor(this, c);
}

void TfmCns::NotProvided(const char* operationUtf8) const {
  throw EVexloError(Cp("Упражнение типа «") + CnsType + Cp("» не поддерживает действие «") +
                    Cp(operationUtf8) + Cp("»."));
}

void TfmCns::SetFullScreen(std::uint8_t mode) {
  if (mode == WindowMode) return;
  WindowMode = mode;
  if (mode == 1) {
    // The whole screen for the board; Esc or closing the window brings it back.
    // The screen the form is on, taken whole: where no window manager is
    // there to make a window full-screen, its size is all it gets.
    QScreen* on = screen();
    hide();
    SavedParent = parentWidget();
    pnSize->hide();
    TMyPanel::SetAlign(this, TAlign::None);
    setParent(nullptr, Qt::Window);
    setWindowTitle(QString::fromUtf8("Упражнение (Esc — вернуться на страницу)"));
    if (on) setGeometry(on->geometry());
    showFullScreen();
    activateWindow();
  } else {
    hide();
    pnSize->show();
    setParent(SavedParent, Qt::Widget);
    SavedParent = nullptr;
    TMyPanel::SetAlign(this, TAlign::Client);
    show();
  }
}

void TfmCns::ClearBoard() { NotProvided("Очистить доску"); }

void TfmCns::LoadFile(const std::string& path) {
  SaveDlg.FileName = path;
  SetWidgetColor(pnSize, FColor);
}

void TfmCns::SaveFile(const std::string&) { NotProvided("Сохранить"); }

std::uint8_t TfmCns::Check() { return 0; }

void TfmCns::Off() { pnSize->hide(); }

bool TfmCns::UnDo() { NotProvided("Отменить"); }

bool TfmCns::ReDo() { NotProvided("Вернуть"); }

void TfmCns::GoDo(int) { NotProvided("Перейти к шагу"); }

void TfmCns::SetShowed(std::uint8_t) { NotProvided("Решение"); }

void TfmCns::imFullClick() { SetFullScreen(1); }

void TfmCns::FormClose(bool& canClose) {
  if (WindowMode == 1) {
    SetFullScreen(0);
    canClose = false;
  }
}

void TfmCns::FormResize() {
  pnSize->move(width() - pnSize->width(), 0);
  if (pnResult->isVisibleTo(this)) FitResult();  // the board's new width
  pnResult->move((width() - pnResult->width()) / 2, (height() - pnResult->height()) / 2);
}

void TfmCns::pnResultClick() { pnResult->hide(); }

bool TfmCns::FormKeyDown(QKeyEvent*) { return false; }

void TfmCns::ShowResult(const std::string& text, std::uint8_t kind) {
  switch (kind) {
    case 0: SetTextColor(pnResult, clBlack); break;
    case 1: SetTextColor(pnResult, clBlue); break;
    case 2: SetTextColor(pnResult, clRed); break;
    default: break;
  }
  FReason.clear();
  pnReason->hide();
  std::string caption = OneLine(kind == 0 ? ReadFileBytes(text) : text);
  pnResult->setText(ToQString(caption));
  FitResult();
  FormResize();
  pnResult->raise();
  pnResult->show();
}

void TfmCns::FitResult() {
  // A verdict is shown whole: one line where it fits the board, else
  // wrapped at the board's width; where even that is too tall for the
  // board, in smaller letters.
  const QString text = pnResult->text();
  const int maxWidth = std::max(120, width() - 2 * kResultMargin);
  const int maxHeight = std::max(60, height() - 2 * kResultMargin);
  QFont font = DesignFont("Tahoma", -kResultFontPixels, true);
  for (;;) {
    const QFontMetrics fm(font);
    const int oneLine = fm.horizontalAdvance(text) + kResultPadding;
    QSize size(oneLine, fm.height() + kResultPadding / 2);
    if (oneLine > maxWidth) {
      const QRect wrapped = fm.boundingRect(QRect(0, 0, maxWidth - kResultPadding, 100000),
                                            Qt::AlignCenter | Qt::TextWordWrap, text);
      size = QSize(maxWidth, wrapped.height() + kResultPadding / 2);
    }
    if (size.height() <= maxHeight || font.pixelSize() <= kResultLeastPixels) {
      pnResult->setFont(font);
      pnResult->resize(size);
      return;
    }
    font.setPixelSize(std::max(kResultLeastPixels, font.pixelSize() * 4 / 5));
  }
}

std::string TfmCns::LocalHelpPath() const {
  const std::string& dir = ControlPlace().FilesDir;
  if (dir.empty()) return {};
  return dir + (dir.back() == '/' || dir.back() == '\\' ? "" : "/") + CnsType + ".htm";
}

std::string TfmCns::HelpPath() const {
  std::string local = LocalHelpPath();
  if (!local.empty() && FileExists(local)) return local;
  const std::string& base = ControlPlace().CodeBase;
  if (base.empty()) return {};
  return CompanionFilesDir(base) + "/" + CnsType + ".htm";
}

namespace {

// The course browser's program: this program when it is the host (vexlo),
// else a vexlo on the search path; "" when there is none.
std::string CourseBrowserProgram() {
  const QFileInfo self(QCoreApplication::applicationFilePath());
  if (self.completeBaseName() == QStringLiteral("vexlo")) return FromQString(self.absoluteFilePath());
  return FromQString(QStandardPaths::findExecutable(QStringLiteral("vexlo")));
}

// Opens a help page in the course browser, a window of its own beside the
// course's; where there is no browser, with the system's own opener.
bool OpenHelpPage(const std::string& page) {
  const std::string browser = CourseBrowserProgram();
  if (!browser.empty() && StartHidden(browser, {"browse", page})) return true;
  return ShellOpen(page);
}

}  // namespace

void TfmCns::ShowHelp() {
  // The page is not troubled with a missing help page; the pupil is told
  // in a message inside the form, in words (the place looked at is no
  // business of his).
  std::string message;
  try {
    const std::string p = HelpPath();
    if (p.empty()) {
      message = LocalHelpPath().empty()
                    ? Cp("Справка не найдена: неизвестно, где лежат файлы проигрывателя, а среди них — "
                         "страница «") + CnsType + Cp(".htm».")
                    : Cp("Справка не найдена: среди файлов проигрывателя нет страницы «") + CnsType +
                          Cp(".htm». Переустановите проигрыватель.");
    } else if (!OpenHelpPage(p)) {
      message = Cp("Не удалось открыть справку.");
    }
  } catch (const EVexloError& e) {
    message = Cp("Не удалось открыть справку: ") + ErrorText(e);
  }
  if (!message.empty()) ShowMess(this, mkPlain, message, 0);
}

void TfmCns::ShowReason(const std::string& reason) {
  FReason = reason;
  if (reason.empty()) {
    pnReason->hide();
    return;
  }
  const QString q = ToQString(OneLine(reason));
  pnReason->setPalette(pnResult->palette());  // the verdict's colours
  pnReason->setText(q);
  QFontMetrics fm(pnReason->font());
  const int w = std::max(pnResult->width(), std::min(fm.horizontalAdvance(q) + 20, std::max(width() - 20, 100)));
  pnReason->resize(w, pnReason->heightForWidth(w) + 8);
  PlaceReason();
  if (pnResult->isVisibleTo(this)) {
    pnReason->show();
    pnReason->raise();
  }
}

void TfmCns::PlaceReason() {
  pnReason->move((width() - pnReason->width()) / 2, pnResult->y() + pnResult->height() + 4);
}

std::uint8_t TfmCns::ShowVerdict(std::uint8_t code, const std::string& text) {
  ShowResult(text, code);
  return code;
}

void TfmCns::StoreResult(const std::string& dir, const std::string& key, std::uint8_t code, bool force,
                         TResultSource source) {
  vx::StoreResult(dir, key, code, force, source);
}

bool TfmCns::HideMessages() {
  bool shown = pnResult && pnResult->isVisibleTo(this);
  if (pnResult) pnResult->hide();
  for (TffMess* m : findChildren<TffMess*>(Qt::FindDirectChildrenOnly)) {
    shown = shown || m->isVisibleTo(this);
    m->hide();
  }
  return shown;
}

void TfmCns::closeEvent(QCloseEvent* e) {
  bool canClose = true;
  FormClose(canClose);
  if (canClose) e->accept();
  else e->ignore();
}

void TfmCns::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

bool TfmCns::eventFilter(QObject* watched, QEvent* e) {
  if (watched == imFull && IsClick(e)) {
    imFullClick();
    return true;
  }
  if ((watched == pnResult || watched == pnReason) && IsClick(e)) {
    pnResultClick();
    return true;
  }
  if ((watched == imFull || watched == pnResult || watched == pnReason) && IsPress(e)) return true;  // taken: the click follows
  if (watched == pnResult && pnReason) {
    // The reason goes with its verdict, however a form moves, hides or
    // raises it.
    switch (e->type()) {
      case QEvent::Hide: pnReason->hide(); break;
      case QEvent::Move: case QEvent::Resize: PlaceReason(); break;
      case QEvent::ZOrderChange: if (pnReason->isVisibleTo(this)) pnReason->raise(); break;
      default: break;
    }
  }
  if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
    // Key preview: the first receiver of a key is the focus widget (or the
    // window when nothing has the focus).
    auto* w = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    bool first = focus ? w == focus : w == w->window();
    if (first && (w == this || isAncestorOf(w))) {
      auto* key = static_cast<QKeyEvent*>(e);
      if (key->key() == Qt::Key_Escape && HideMessages()) return true;
      if (FormKeyDown(key)) return true;
      if (key->key() == Qt::Key_Escape && WindowMode == 1) {
        SetFullScreen(0);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace vx
