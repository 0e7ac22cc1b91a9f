#include "media/engine/WebMoviePlayer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineUrlScheme>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "common/widgets/MyLibSystem.h"
#include "media/engine/MediaServer.h"
#include "media/engine/WebViews.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "web/WebEngine.h"

namespace fs = std::filesystem;

namespace vx::media {

namespace {

// The prefixes of the page's messages to the player (movie.js).
const QString kCommandPrefix = QStringLiteral("vexlo:fscommand\t");
const QString kDonePrefix = QStringLiteral("vexlo:done\t");
const QString kDrawnPrefix = QStringLiteral("vexlo:drawn\t");

// How soon after the first exercise of the process the engine is warmed:
// the page that asked has its own start first.
constexpr int kWarmDelayMs = 1500;

// The page of the player: its console carries the movie's commands to the
// form that holds the page now.
class TMoviePage : public QWebEnginePage {
 public:
  TMoviePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
    connect(this, &QWebEnginePage::loadStarted, this, [this] { Loaded = Failed = false; });
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) { Loaded = ok, Failed = !ok; });
  }
  std::function<void(const QString&)> OnMessage;
  bool Loaded = false;  // the player's page is there
  bool Failed = false;  // it did not load

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                const QString&) override {
    if (OnMessage) OnMessage(message);
  }
};

// A JavaScript string literal.
QString JsString(const QString& s) {
  QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// A new view with the player's page in it, loading.
QWebEngineView* NewMovieView(QWidget* parent, const fs::path& mediaDir) {
  QWebEngineView* view = CreateWebView(parent);
  auto* page = new TMoviePage(view->page()->profile(), view);
  QWebEnginePage* first = view->page();
  view->setPage(page);
  delete first;
  ApplyMediaSettings(page);
  view->setUrl(TMediaServer::Instance().Address(mediaDir, QStringLiteral("movie.html")));
  return view;
}

TMoviePage* PageOf(QWebEngineView* view) { return static_cast<TMoviePage*>(view->page()); }

// The process's spare player: one view with the player's page loaded (its
// engine compiled, its files in the engine's memory), out of sight, for the
// next form that needs a player. A form gives its view back when it closes.
struct TSpare {
  QPointer<QWebEngineView> view;
  fs::path dir;
  int forms = 0;      // forms served so far (each one's number for movie.js)
  bool warmed = false;  // a warming was asked for (once per process)

  static TSpare& Get() {
    static TSpare* spare = [] {
      auto* s = new TSpare;
      // The page goes before the engine and its profile at the program's
      // end (the view itself is left: its window system is gone by then).
      qAddPostRoutine([] {
        if (QWebEngineView* v = Get().view) delete v->page();
      });
      return s;
    }();
    return *spare;
  }

  QWebEngineView* Take(QWidget* parent, const fs::path& mediaDir) {
    QWebEngineView* v = view;
    view.clear();
    if (!v || dir != mediaDir || PageOf(v)->Failed) {
      delete v;
      return NewMovieView(parent, mediaDir);
    }
    v->setParent(parent);
    v->show();
    return v;
  }

  void Give(QWebEngineView* v, const fs::path& mediaDir) {
    TMoviePage* page = PageOf(v);
    page->OnMessage = nullptr;
    if (view || !page->Loaded || !QCoreApplication::instance() || QCoreApplication::closingDown()) {
      delete v;
      return;
    }
    page->runJavaScript(QStringLiteral("vxEnd()"));
    v->hide();
    v->setParent(nullptr);
    view = v;
    dir = mediaDir;
  }

  void Warm(const fs::path& mediaDir) {
    if (view || mediaDir.empty()) return;
    view = NewMovieView(nullptr, mediaDir);
    dir = mediaDir;
  }
};

}  // namespace

void WarmMoviePlayerSoon() {
  TSpare& spare = TSpare::Get();
  // Only where the program has set the engine up (its scheme is registered
  // process-wide then, also for a control library with its own copy of us).
  const bool engine = QWebEngineUrlScheme::schemeByName(vx::web::kBridgeScheme).name() == vx::web::kBridgeScheme;
  if (spare.warmed || !engine || !QCoreApplication::instance()) return;
  spare.warmed = true;
  QTimer::singleShot(kWarmDelayMs, QCoreApplication::instance(), [] {
    if (TSpare::Get().forms == 0) TSpare::Get().Warm(MediaFilesDir());  // else a form made its own already
  });
}

bool MediaFilesComplete(const fs::path& dir) {
  std::error_code ec;
  for (const char* f : {"movie.html", "movie.js", "loader.swf", "ruffle/ruffle.js"})
    if (!fs::is_regular_file(dir / f, ec)) return false;
  return true;
}

fs::path MediaFilesDir() {
  std::vector<fs::path> candidates;
  const std::string& own = ControlPlace().FilesDir;  // .../VexloXControl1.files
  if (!own.empty()) candidates.push_back(NativePath(own) / "media");
  if (QCoreApplication::instance())
    candidates.push_back(fs::path(QCoreApplication::applicationDirPath().toStdString()) / "VexloXControl1.files" /
                         "media");
  candidates.push_back(VEXLO_BUILD_MEDIA_DIR);
  for (const fs::path& c : candidates)
    if (MediaFilesComplete(c)) return c;
  return {};
}

std::unique_ptr<TMoviePlayer> CreateWebMoviePlayerIn(QWidget* parent, const fs::path& mediaDir) {
  if (mediaDir.empty() || !MediaFilesComplete(mediaDir))
    throw EVexloError(Cp("Проигрыватель анимаций не установлен: нет его файлов в папке "
                         "VexloXControl1.files\\media рядом с проигрывателем."));
  return std::make_unique<TWebMoviePlayer>(parent, mediaDir);
}

std::unique_ptr<TMoviePlayer> CreateWebMoviePlayer(QWidget* parent) {
  return CreateWebMoviePlayerIn(parent, MediaFilesDir());
}

TWebMoviePlayer::TWebMoviePlayer(QWidget* parent, const fs::path& mediaDir) : FMediaDir(mediaDir) {
  TSpare& spare = TSpare::Get();
  FView = spare.Take(parent, mediaDir);
  FForm = ++spare.forms;
  TMoviePage* page = PageOf(FView);
  page->OnMessage = [this](const QString& m) { OnConsole(m); };
  // This form's number goes first: nothing told of a form before counts.
  FPending << QStringLiteral("vxBegin(%1)").arg(FForm);
  if (page->Loaded) {
    RunPending();
    return;
  }
  QObject::connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    if (ok) RunPending();  // else the page shows its own error
  });
}

TWebMoviePlayer::~TWebMoviePlayer() {
  if (FView) TSpare::Get().Give(FView, FMediaDir);
}

void TWebMoviePlayer::RunPending() {
  FPageReady = true;
  for (const QString& s : std::as_const(FPending)) FView->page()->runJavaScript(s);
  FPending.clear();
}

QWidget* TWebMoviePlayer::Widget() { return FView; }

void TWebMoviePlayer::Run(const QString& script) {
  if (!FView) return;
  ++FAsked;
  if (FPageReady) FView->page()->runJavaScript(script);
  else FPending << script;
}

void TWebMoviePlayer::LoadMovie(int layer, const std::string& path) {
  if (layer != 0) throw EVexloError(Cp("Проигрыватель анимаций показывает только слой 0."));
  ++FLoads;
  Run(QStringLiteral("vxLoadMovie(%1)").arg(JsString(QString::fromStdString(AddressOf(path)))));
}

void TWebMoviePlayer::Stop() { Run(QStringLiteral("vxStop()")); }

void TWebMoviePlayer::SetVariable(const std::string& name, const std::string& value) {
  Run(QStringLiteral("vxSetVariable(%1, %2)").arg(JsString(ToQString(name)), JsString(ToQString(value))));
}

std::string TWebMoviePlayer::AddressOf(const std::string& path) {
  // An address is plain ASCII (the file's name is escaped).
  return TMediaServer::Instance().AddressOfFile(ResolvePath(path)).toString(QUrl::FullyEncoded).toStdString();
}

bool TWebMoviePlayer::Ready() const { return FDone >= FAsked && FDrawn >= FLoads; }

void TWebMoviePlayer::OnConsole(const QString& message) {
  // PREFIX FORM<TAB>...: only this form's messages count.
  const QString& prefix = message.startsWith(kDonePrefix)    ? kDonePrefix
                          : message.startsWith(kDrawnPrefix) ? kDrawnPrefix
                                                             : kCommandPrefix;
  if (!message.startsWith(prefix)) return;
  const QStringList parts = message.mid(prefix.size()).split(QLatin1Char('\t'));
  if (parts.value(0) != QString::number(FForm)) return;
  if (&prefix == &kDonePrefix)
    FDone = parts.value(1).toInt();
  else if (&prefix == &kDrawnPrefix)
    FDrawn = parts.value(1).toInt();
  else if (OnFSCommand)
    OnFSCommand(FromQString(parts.value(1)), FromQString(parts.mid(2).join(QLatin1Char('\t'))));
}

}  // namespace vx::media
