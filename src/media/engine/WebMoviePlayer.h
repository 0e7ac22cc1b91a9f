// TWebMoviePlayer: the movie player of the animation form, Ruffle running
// in a web view. The view shows the player's page (movie.html in the
// player's companion folder, with the loader movie and Ruffle beside it);
// the page holds our loader movie, which loads the exercise's movie on
// level 1 and reaches it through external-interface calls: stop it and set
// variables on its root, which Ruffle's own scripting cannot. The page
// queues these until the movie is there, and hands the movie's fscommands
// back here.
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
  void OnConsole(const QString& message);

  QPointer<QWebEngineView> FView;
  bool FPageReady = false;
  QStringList FPending;  // scripts waiting for the page
  int FAsked = 0;        // requests made of the page
  int FDone = 0;         // requests the page has carried out
};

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
