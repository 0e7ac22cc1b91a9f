// A stand-in for the exercise forms in the player's tests: it reads and
// writes its "exercise" as plain text, answers Check with the code written
// in its text ("code=N"), and records what the player asked of it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/widgets/Cns.h"
#include "platform/Files.h"

class TfmCnsTest : public vx::TfmCns {
 public:
  explicit TfmCnsTest(QWidget* owner) : TfmCns(owner) { ++alive; }
  ~TfmCnsTest() override { --alive; }

  static inline int alive = 0;  // forms of this class in existence

  std::vector<std::string> loaded;  // every path given to LoadFile
  std::string content;              // the text of the last file read ("" when missing)
  bool missing = false;             // the last file did not exist
  std::vector<std::string> calls;   // UnDo, ReDo, GoDo n, SetShowed n, Off
  bool undoResult = true;

  void LoadFile(const std::string& path) override {
    TfmCns::LoadFile(path);
    loaded.push_back(path);
    missing = !vx::FileExists(path);
    content = missing ? std::string() : vx::ReadFileBytes(path);
  }
  void SaveFile(const std::string& path) override { vx::WriteFileBytes(path, content + "|saved"); }
  std::uint8_t Check() override {
    size_t p = content.find("code=");
    return p == std::string::npos ? 0 : std::uint8_t(content[p + 5] - '0');
  }
  void Off() override {
    TfmCns::Off();
    calls.push_back("Off");
  }
  bool UnDo() override {
    calls.push_back("UnDo");
    return undoResult;
  }
  bool ReDo() override {
    calls.push_back("ReDo");
    return !undoResult;
  }
  void GoDo(int n) override { calls.push_back("GoDo " + std::to_string(n)); }
  void SetShowed(std::uint8_t v) override { calls.push_back("SetShowed " + std::to_string(v)); }
};
