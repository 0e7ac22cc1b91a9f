// The players the media forms host, as the forms see them: a movie player
// (load a movie, stop it, set a variable on its root, the movie's commands)
// and a spreadsheet view (show the page saved at an address). The forms and
// their tests know only these; the real ones run in a browser engine
// (media/engine/), tests may give their own.
#pragma once
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace vx::media {

class TMoviePlayer {
 public:
  virtual ~TMoviePlayer() = default;
  // The player's window; the form places it.
  virtual QWidget* Widget() = 0;
  // Replaces the movie of a layer by the movie file at path (a course path).
  virtual void LoadMovie(int layer, const std::string& path) = 0;
  // The movie does not go on by itself.
  virtual void Stop() = 0;
  // Sets a variable on the movie's root (texts in the code page).
  virtual void SetVariable(const std::string& name, const std::string& value) = 0;
  // The address under which the movie reaches a local file (a course path):
  // what a variable naming a file must hold.
  virtual std::string AddressOf(const std::string& path) = 0;
  // True when the movie is there and has been told everything asked so far
  // (a player that does everything at once is always ready).
  virtual bool Ready() const { return true; }

  // The movie's fscommand(command, args), texts in the code page.
  std::function<void(const std::string& command, const std::string& args)> OnFSCommand;
};

class TSheetView {
 public:
  virtual ~TSheetView() = default;
  virtual QWidget* Widget() = 0;
  // Shows the page saved at path (a course path): the page and its _files folder.
  virtual void ShowPage(const std::string& path) = 0;
  // True once the page asked for last has loaded (or failed to).
  virtual bool Loaded() const { return true; }
};

// Creates the player with the given parent window. A movie player factory
// raises EVexloError (a Russian text) when no player can run here.
using TMoviePlayerFactory = std::function<std::unique_ptr<TMoviePlayer>(QWidget* parent)>;
// A spreadsheet view factory answers nullptr or raises when none can be made.
using TSheetViewFactory = std::function<std::unique_ptr<TSheetView>(QWidget* parent)>;

}  // namespace vx::media
