/*
 * Runs an animation exercise in a movie player made by the caller's factory. Loading queues the
 * movie and its variables with the player, while a timer keeps the loading label up until the
 * player is ready. Checking only sets a variable: the result comes back later as an fscommand,
 * which updates the error count, shows a message and stores the mark. CheckAndWait joins the two
 * halves by waiting for the report counter to change.
 */
#include "media/form/CnsSwf.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <climits>
#include <fstream>
#include <string_view>

#include "common/model/MyLib.h"
#include "common/model/ResultStore.h"
#include "common/widgets/Mess.h"
#include "common/widgets/MyPanel.h"
#include "media/model/MovieFile.h"
#include "platform/Files.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "platform/Wait.h"

namespace vx::media {

namespace {

// Watches Panel1's size.
class TResizeWatch : public QObject {
 public:
  TResizeWatch(QObject* parent, std::function<void()> onResize) : QObject(parent), FOnResize(std::move(onResize)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) FOnResize();
    // False lets the panel handle its own events as usual; the filter only listens.
    return false;
  }

 private:
  std::function<void()> FOnResize;
};

bool IsRightButton(QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

TfmCnsSwf::TfmCnsSwf(QWidget* owner, const TMoviePlayerFactory& factory) : TfmCns(owner) {
  setWindowTitle(QString::fromUtf8("Анимация"));
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::NoFrame);
  Panel1->setAutoFillBackground(false);  // in the form's colour
  Panel1->setGeometry(rect());  // fills the form (FormResize)
  Panel1->installEventFilter(new TResizeWatch(Panel1, [this] { Panel1Resize(); }));

  // Without a player the constructor throws, so no form exists with a null Swf and the later
  // methods use it unchecked.
  if (!factory) throw EVexloError(Cp("Проигрыватель анимаций не установлен."));
  FPlayer = factory(Panel1);
  if (!FPlayer) throw EVexloError(Cp("Проигрыватель анимаций не установлен."));
  Swf = FPlayer.get();
  Swf->OnFSCommand = [this](const std::string& command, const std::string& args) {
    try {
      SwfFSCommand(command, args);
    } catch (const EVexloError&) {
      // A report the form cannot read changes nothing: the movie goes on.
    }
  };
  ShowLoading();
  // The panel got its size before the watch was installed and before the player and label existed,
  // so they are fitted once by hand.
  Panel1Resize();
  pnSize->raise();
  pnResult->raise();
}

void TfmCnsSwf::ShowLoading() {
  lbLoading = new QLabel(QString::fromUtf8("Загрузка…"), Panel1);
  lbLoading->setAlignment(Qt::AlignCenter);
  lbLoading->setAutoFillBackground(true);  // in the form's colour, over the player's empty box
  QFont font = lbLoading->font();
  font.setPointSize(font.pointSize() + 4);
  lbLoading->setFont(font);
  lbLoading->raise();
  FLoadingWatch = new QTimer(this);
  FLoadingWatch->setInterval(30);
  connect(FLoadingWatch, &QTimer::timeout, this, &TfmCnsSwf::WatchLoading);
}

void TfmCnsSwf::WatchLoading() {
  // Ready covers both the requests sent and the drawing of the movie, so the label does not give
  // way to an empty box.
  if (!Swf->Ready()) return;
  FLoadingWatch->stop();
  lbLoading->hide();
}

TfmCnsSwf::~TfmCnsSwf() = default;

std::string TfmCnsSwf::TaskFileOf(const std::string& moviePath) {
  // Swaps the last three characters and keeps the dot: "film.swf" gives "film.XML". A path shorter
  // than three characters gives just "XML".
  return moviePath.substr(0, moviePath.size() < 3 ? 0 : moviePath.size() - 3) + "XML";
}

void TfmCnsSwf::LoadFile(const std::string& path) {
  // A file that is no movie would leave the player waiting for a movie that
  // never starts: it is refused here, at once.
  std::ifstream in(ResolvePath(path), std::ios::binary);
  char signature[3] = {};
  if (!in || !in.read(signature, sizeof signature) || !IsMovieSignature(std::string_view(signature, sizeof signature))) {
    lbLoading->hide();  // nothing is coming
    throw EVexloError(Cp("Файл не является анимацией: «") + ExtractFileName(path) + Cp("»."));
  }
  Swf->LoadMovie(0, path);
  Swf->Stop();
  // The task's address is set before READY, so it is in place by the time READY becomes 1.
  Swf->SetVariable("FILEINPUT", Swf->AddressOf(TaskFileOf(path)));
  Swf->SetVariable("READY", "1");
  lbLoading->show();
  lbLoading->raise();
  FLoadingWatch->start();
}

void TfmCnsSwf::SaveFile(const std::string&) {}

std::uint8_t TfmCnsSwf::Check() {
  Swf->SetVariable("CHECK", "1");
  // The 0 is no verdict: the movie's answer arrives afterwards through SwfFSCommand.
  return 0;
}

void TfmCnsSwf::SwfFSCommand(const std::string& command, const std::string& args) {
  if (AnsiUpperCase(command) != "WRITERESULT") return;
  const long long n = StrToInt(args);
  // The range is tested before the cast to int, and before LastErrors and FReports change, so a
  // number such as 3000000000 leaves both as they were.
  if (n < INT_MIN || n > INT_MAX) throw EConvertError(Cp("«") + args + Cp("» — неверное целое число."));
  LastErrors = static_cast<int>(n);
  ++FReports;
  if (n != 0)
    ShowMess(this, mkFailure, Cp("Вы сделали ") + ErrorsText(static_cast<int>(n)), 0);
  else
    ShowMess(this, mkSuccess, Cp("Все абсолютно верно!"), 0);
  if (UserDir.empty()) return;
  try {
    // Any count other than 0 is stored as 2, and 0 as 1.
    StoreResult(UserDir, ResultName, n != 0 ? 2 : 1, false, TResultSource::Movie);
  } catch (const EVexloError& e) {
    // The pupil learns that his result was not kept, as with his work.
    ShowResult(Cp("Работа не сохранена: ") + e.what(), 2);
  }
}

void TfmCnsSwf::FormResize() {
  if (Panel1) Panel1->setGeometry(rect());
  TfmCns::FormResize();
}

int TfmCnsSwf::CheckAndWait(const std::function<int()>& check, std::string& verdict, int startMs, int reportMs) {
  // The player becomes ready only once the movie is drawn, so the window has to be in sight before
  // the wait.
  window()->show();
  if (!WaitUntil([this] { return Swf->Ready(); }, startMs))
    throw EVexloError(Cp("Анимация не загрузилась за ") + std::to_string(startMs / 1000) + Cp(" с."));
  // The counter is read before the check starts, so a report that arrives while check() still runs
  // is counted too.
  const int before = FReports;
  check();
  if (!WaitUntil([&] { return FReports != before; }, reportMs))
    throw EVexloError(Cp("Анимация не сообщила результат проверки за ") + std::to_string(reportMs / 1000) +
                      Cp(" с."));
  verdict.clear();
  for (TffMess* m : findChildren<TffMess*>())
    if (m->isVisibleTo(this)) verdict = m->Label1->text().toStdString();
  // A stored mark takes precedence; without one the mark follows from LastErrors by the same rule,
  // 2 for errors and 1 for none.
  if (!UserDir.empty()) {
    const std::string stored = FindResult(ReadResults(UserDir), ResultName);
    if (!stored.empty()) return static_cast<int>(StrToInt(stored));
  }
  return LastErrors != 0 ? 2 : 1;
}

void TfmCnsSwf::Panel1Resize() {
  // The movie always fills the panel, and so does «Загрузка…» over it.
  if (Swf && Swf->Widget()) Swf->Widget()->setGeometry(Panel1->rect());
  if (lbLoading) lbLoading->setGeometry(Panel1->rect());
}

bool TfmCnsSwf::eventFilter(QObject* watched, QEvent* e) {
  if (IsRightButton(e) && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    // Right clicks and context menus end here for the form and the widgets inside it. isAncestorOf
    // is false for the form itself, hence the separate test.
    if (w == this || isAncestorOf(w)) return true;
  }
  return TfmCns::eventFilter(watched, e);
}

}  // namespace vx::media
