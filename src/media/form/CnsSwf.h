// TfmCnsSwf: the animation exercise form ("Анимация"). It hosts a movie
// player (HostedPlayers.h) filling Panel1; the movie reads its task from the
// XML file beside it, grades the pupil itself and reports the number of
// errors with fscommand("WRITERESULT", n), which the form shows in the
// message popup and records in the pupil's results file. The form keeps no
// state about the movie's phases: each report shows and stores again.
// Until the movie is there, drawn and told its task, «Загрузка…» stands over
// the player.
#pragma once
#include <functional>
#include <memory>

#include "common/widgets/Cns.h"
#include "media/form/HostedPlayers.h"

class QFrame;
class QLabel;
class QTimer;

namespace vx::media {

class TfmCnsSwf : public vx::TfmCns {
  Q_OBJECT
 public:
  // Raises EVexloError when the factory finds no player that can run: the
  // form cannot be made then.
  TfmCnsSwf(QWidget* owner, const TMoviePlayerFactory& factory);
  ~TfmCnsSwf() override;

  // Loads the movie stopped and tells it its task: FILEINPUT names the
  // file with the movie's name and the extension "XML", then READY is "1".
  // The base part is not run.
  void LoadFile(const std::string& path) override;
  // The movie keeps no work of the pupil's: nothing is written.
  void SaveFile(const std::string& path) override;
  // Asks the movie to check (CHECK := "1"); its answer comes later as a
  // command, so this returns 0.
  std::uint8_t Check() override;

  // The task file of a movie: path without its last three characters,
  // followed by "XML".
  static std::string TaskFileOf(const std::string& moviePath);

  // The number of errors of the movie's last report; -1 before any.
  int LastErrors = -1;

  // For tools that check without a page (vexlo check): shows the form's
  // window (a movie runs only while it is shown), waits at most startMs for
  // the movie to be there and told its task, runs check (the player's
  // Check), then waits at most reportMs for the movie's report, processing
  // events. Returns the code then stored for the page (the report's code
  // when nothing is stored, outside a course or on the web) and sets
  // verdict to the text shown (UTF-8). Raises EVexloError when the movie
  // does not start or does not report in time.
  int CheckAndWait(const std::function<int()>& check, std::string& verdict, int startMs, int reportMs);

  // Components.
  QFrame* Panel1 = nullptr;
  TMoviePlayer* Swf = nullptr;
  QLabel* lbLoading = nullptr;  // «Загрузка…» while the movie is not there yet

  // Handlers.
  // WRITERESULT (any letter case) with a decimal number of errors: the
  // verdict popup, then the result (not forced) when there is a pupil's
  // folder. Raises EConvertError for an argument that is not an integer
  // (nothing is shown or stored); other commands are ignored.
  void SwfFSCommand(const std::string& command, const std::string& args);
  void Panel1Resize();

 protected:
  void FormResize() override;  // Panel1 fills the form
  // Right-button presses over the form and the movie are swallowed, so the
  // player's own menu never opens.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // «Загрузка…» over the player until it is ready (watched by a timer).
  void ShowLoading();
  void WatchLoading();

  std::unique_ptr<TMoviePlayer> FPlayer;
  QTimer* FLoadingWatch = nullptr;
  int FReports = 0;  // reports taken so far
};

}  // namespace vx::media
