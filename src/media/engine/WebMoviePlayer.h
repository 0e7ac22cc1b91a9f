// TWebMoviePlayer: the movie player of the animation form, Ruffle running
// in a web view. The view shows the player's page (movie.html in the
// player's companion folder, with the loader movie and Ruffle beside it);
// the page holds our loader movie, which loads the exercise's movie on
// level 1 and reaches it through external-interface calls: stop it and set
// variables on its root, which Ruffle's own scripting cannot. The page
// queues these until the movie is there, and hands the movie's fscommands
// back here.
//
// The process keeps one player page warm between forms (its engine compiled
// and its files loaded): a form takes it when it opens and gives it back
// when it closes, and WarmMoviePlayerSoon has one ready before the first.
#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <filesystem>
#include <memory>

#include "media/form/HostedPlayers.h"

#include <QWebEngineView>

namespace vx::media {

class TWebMoviePlayer : public QObject, public TMoviePlayer {
  Q_OBJECT
 public:
  // mediaDir holds movie.html, movie.js, loader.swf and ruffle/.
  TWebMoviePlayer(QWidget* parent, const std::filesystem::path& mediaDir);
  ~TWebMoviePlayer() override;

  QWidget* Widget() override;
  // Layer 0 only: a movie on another layer raises EVexloError.
  void LoadMovie(int layer, const std::string& path) override;
  void Stop() override;
  void SetVariable(const std::string& name, const std::string& value) override;
  std::string AddressOf(const std::string& path) override;
  bool Ready() const override;

  QWebEngineView* View() const { return FView; }

 private:
  void Run(const QString& script);
  void RunPending();
  void OnConsole(const QString& message);

  QPointer<QWebEngineView> FView;
  std::filesystem::path FMediaDir;
  int FForm = 0;  // this form's number on the page
  bool FPageReady = false;
  QStringList FPending;  // scripts waiting for the page
  int FAsked = 0;        // requests made of the page
  int FDone = 0;         // requests the page has carried out
  int FLoads = 0;        // movies asked for
  int FDrawn = 0;        // movies in sight with their first frame drawn
};

// Has the process's spare player page made a moment from now (once per
// process; nothing when a form has made its player already): the first
// animation then starts without waiting for the engine.
void WarmMoviePlayerSoon();

// The player's companion folder with a complete player in it: the control's
// "VexloXControl1.files/media" in the control's own folder (as the control
// told it), beside the program, or in the build tree; empty when none is
// complete.
std::filesystem::path MediaFilesDir();
// True when the folder holds everything the movie player needs.
bool MediaFilesComplete(const std::filesystem::path& dir);

// The movie player of the animation form: raises EVexloError (a Russian
// text for the page) when no complete player is installed.
std::unique_ptr<TMoviePlayer> CreateWebMoviePlayer(QWidget* parent);
// The same with the player's folder given.
std::unique_ptr<TMoviePlayer> CreateWebMoviePlayerIn(QWidget* parent, const std::filesystem::path& mediaDir);

}  // namespace vx::media
