#include "media/engine/WebMoviePlayer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "common/widgets/MyLibSystem.h"
#include "media/engine/MediaServer.h"
#include "media/engine/WebViews.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace vx::media {

namespace {

// The prefix of the page's messages to the player (movie.js).
const QString kCommandPrefix = QStringLiteral("vexlo:fscommand\t");
const QString kDonePrefix = QStringLiteral("vexlo:done\t");

// The page of the player: its console carries the movie's commands.
class TMoviePage : public QWebEnginePage {
 public:
  TMoviePage(QWebEngineProfile* profile, QObject* parent, std::function<void(const QString&)> onMessage)
      : QWebEnginePage(profile, parent), FOnMessage(std::move(onMessage)) {}

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                const QString&) override {
    FOnMessage(message);
  }

 private:
  std::function<void(const QString&)> FOnMessage;
};

// A JavaScript string literal.
QString JsString(const QString& s) {
  QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(a.mid(1, a.size() - 2));
}

}  // namespace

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

TWebMoviePlayer::TWebMoviePlayer(QWidget* parent, const fs::path& mediaDir) {
  FView = CreateWebView(parent);
  auto* page = new TMoviePage(FView->page()->profile(), FView, [this](const QString& m) { OnConsole(m); });
  QWebEnginePage* first = FView->page();
  FView->setPage(page);
  delete first;
  ApplyMediaSettings(page);
  QObject::connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    if (!ok) return;  // the page shows its own error
    FPageReady = true;
    for (const QString& s : std::as_const(FPending)) FView->page()->runJavaScript(s);
    FPending.clear();
  });
  FView->setUrl(TMediaServer::Instance().Address(mediaDir, QStringLiteral("movie.html")));
}

TWebMoviePlayer::~TWebMoviePlayer() { delete FView.data(); }

QWidget* TWebMoviePlayer::Widget() { return FView; }

void TWebMoviePlayer::Run(const QString& script) {
  if (!FView) return;
  ++FAsked;
  if (FPageReady) FView->page()->runJavaScript(script);
  else FPending << script;
}

void TWebMoviePlayer::LoadMovie(int layer, const std::string& path) {
  if (layer != 0) throw EVexloError(Cp("Проигрыватель анимаций показывает только слой 0."));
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

bool TWebMoviePlayer::Ready() const { return FDone >= FAsked; }

void TWebMoviePlayer::OnConsole(const QString& message) {
  if (message.startsWith(kDonePrefix)) {
    FDone = message.mid(kDonePrefix.size()).toInt();
    return;
  }
  if (!message.startsWith(kCommandPrefix) || !OnFSCommand) return;
  const QStringList parts = message.mid(kCommandPrefix.size()).split(QLatin1Char('\t'));
  OnFSCommand(FromQString(parts.value(0)), FromQString(parts.mid(1).join(QLatin1Char('\t'))));
}

}  // namespace vx::media
