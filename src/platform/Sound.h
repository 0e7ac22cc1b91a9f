// Wave sounds: played to their end (the caller waits, window messages keep
// being processed) or started and left to play, and a player object for the
// forms' hidden media player. Where there is no audio device, or no Qt
// application, nothing plays and the calls return at once; they never raise.
#pragma once
#include <memory>
#include <string>

namespace vx {

bool AudioAvailable();

// Plays a wave file (a course-logic path). With wait, returns once it has
// played to its end. False when nothing was played.
bool PlaySound(const std::string& winPath, bool wait);

// Length of a wave file in seconds from its header; negative when the file is
// not a readable RIFF/WAVE file.
double WaveDuration(const std::string& winPath);

// The forms' media player: open a file, play it, stop it.
class TSoundPlayer {
 public:
  TSoundPlayer();
  ~TSoundPlayer();
  TSoundPlayer(const TSoundPlayer&) = delete;
  TSoundPlayer& operator=(const TSoundPlayer&) = delete;

  std::string FileName;
  bool Open();   // false when the file is missing or not a wave file
  bool Play();   // starts playing; false when it cannot
  void Stop();
  bool Playing() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

}  // namespace vx
