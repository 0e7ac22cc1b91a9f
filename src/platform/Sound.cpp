/*
 * Plays wave files through QSoundEffect and reads their length from the RIFF header. WaveDuration
 * is the gate: PlaySound and TSoundPlayer::Open both refuse a file whose length comes out
 * negative, and both need an audio device. A waiting PlaySound uses a local effect and derives its
 * time limit from the length; otherwise one shared effect outlives the call. TSoundPlayer has its
 * own effect, which Open must create before Play can start it.
 */
#include "platform/Sound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <cstdint>
#include <cstring>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Wait.h"

namespace vx {
namespace {

// Lowest byte first, whatever the machine's order; at + 3 must lie inside d. Going through uint8_t
// keeps bytes from 0x80 up from being sign-extended.
std::uint32_t Le32(const std::string& d, size_t at) {
  return std::uint32_t(std::uint8_t(d[at])) | std::uint32_t(std::uint8_t(d[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(d[at + 2])) << 16 | std::uint32_t(std::uint8_t(d[at + 3])) << 24;
}

QUrl UrlOf(const std::string& winPath) {
  return QUrl::fromLocalFile(QString::fromStdString(ResolvePath(winPath).string()));
}

// Waits until the effect has loaded (or failed), processing window messages.
bool WaitLoaded(QSoundEffect& e) {
  return WaitUntil([&] { return e.status() != QSoundEffect::Loading && e.status() != QSoundEffect::Null; }, 3000) &&
         e.status() == QSoundEffect::Ready;
}

std::unique_ptr<QSoundEffect>& Background() {
  static std::unique_ptr<QSoundEffect> effect;
  return effect;
}

}  // namespace

bool AudioAvailable() {
  if (!QCoreApplication::instance()) return false;
  return !QMediaDevices::audioOutputs().isEmpty();
}

double WaveDuration(const std::string& winPath) {
  std::string d;
  try {
    d = ReadFileBytes(winPath);
  } catch (const EInOutError&) {
    return -1;
  }
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return -1;
  std::uint32_t byteRate = 0, dataSize = 0;
  size_t at = 12;
  while (at + 8 <= d.size()) {
    std::uint32_t size = Le32(d, at + 4);
    // The byte rate lies 16 bytes into the chunk: 8 of chunk header, then format tag (2), channels
    // (2) and sample rate (4).
    if (d.compare(at, 4, "fmt ") == 0 && at + 20 <= d.size()) byteRate = Le32(d, at + 16);
    if (d.compare(at, 4, "data") == 0) {
      // The header may claim more data than the file holds, so only bytes present count: 88200 of
      // them at 44100 a second give 2.0.
      dataSize = std::min<std::uint32_t>(size, std::uint32_t(d.size() - at - 8));
      break;
    }
    at += 8 + size + (size & 1);
  }
  if (byteRate == 0) return -1;
  return double(dataSize) / byteRate;
}

bool PlaySound(const std::string& winPath, bool wait) {
  double length = WaveDuration(winPath);
  if (length < 0 || !AudioAvailable()) return false;
  if (!wait) {
    auto& e = Background();
    e = std::make_unique<QSoundEffect>();
    e->setSource(UrlOf(winPath));
    e->play();  // starts once loaded
    return true;
  }
  QSoundEffect e;
  e.setSource(UrlOf(winPath));
  if (!WaitLoaded(e)) return false;
  e.play();
  QElapsedTimer t;
  t.start();
  // In milliseconds, with two seconds to spare: a 1.5 s sound gets 3500. If the limit runs out,
  // the result is still true.
  const qint64 limit = qint64(length * 1000) + 2000;
  // Played to its end: the effect reports playing until the last sample (and
  // may not report it in its first moments).
  WaitUntil([&] { return !e.isPlaying() && t.elapsed() >= 50; }, int(limit));
  return true;
}

struct TSoundPlayer::Impl {
  std::unique_ptr<QSoundEffect> effect;
};

TSoundPlayer::TSoundPlayer() : FImpl(std::make_unique<Impl>()) {}
TSoundPlayer::~TSoundPlayer() = default;

bool TSoundPlayer::Open() {
  // Dropped first, so that after a failed Open, Play refuses instead of playing the previous file.
  FImpl->effect.reset();
  if (WaveDuration(FileName) < 0 || !AudioAvailable()) return false;
  FImpl->effect = std::make_unique<QSoundEffect>();
  FImpl->effect->setSource(UrlOf(FileName));
  return true;
}

bool TSoundPlayer::Play() {
  if (!FImpl->effect) return false;
  FImpl->effect->play();
  return true;
}

void TSoundPlayer::Stop() {
  if (FImpl->effect) FImpl->effect->stop();
}

bool TSoundPlayer::Playing() const { return FImpl->effect && FImpl->effect->isPlaying(); }

}  // namespace vx
