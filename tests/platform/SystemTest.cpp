// Sound, shell, cursors and the random generator.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QUrl>
#include <QGuiApplication>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/Cursors.h"
#include "platform/Files.h"
#include "platform/QtCursors.h"
#include "platform/Random.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/TempDir.h"
#include "platform/Wait.h"

using namespace vx;

namespace {
// A mono 8 kHz, 8-bit wave file of the given length.
std::string MakeWave(double seconds) {
  // Wave files store numbers low byte first, so the bytes are cut out by hand whatever the
  // machine's own order: 8000 is 0x1F40 and comes out as 40 1F 00 00.
  auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // One sample is one byte here, so this is both the sample count and the size of the data: 0.5
  // seconds gives 4000.
  std::uint32_t n = std::uint32_t(8000 * seconds);
  // 8-bit samples are unsigned, so silence is the middle value 128, not 0.
  std::string data(n, char(128));
  std::string fmt = "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8);
  std::string body = "WAVE" + fmt + "data" + le32(n) + data;
  std::string path = TempDir() + "tone.wav";
  // The RIFF size counts what follows it, from "WAVE" on: 4 + 24 + 8 + 4000 = 4036 bytes for half
  // a second.
  WriteFileBytes(path, "RIFF" + le32(std::uint32_t(body.size())) + body);
  return path;
}
}  // namespace

TEST(Sound, WaveLengthComesFromTheHeader) {
  std::string wav = MakeWave(0.5);
  EXPECT_NEAR(WaveDuration(wav), 0.5, 1e-6);
  WriteFileBytes(TempDir() + "not.wav", "hello");
  // A negative length means failure, both for a file that is no wave and for a missing one.
  EXPECT_LT(WaveDuration(TempDir() + "not.wav"), 0);
  EXPECT_LT(WaveDuration(TempDir() + "missing.wav"), 0);
}

TEST(Sound, PlaysToTheEndOrReturnsAtOnceWithoutADevice) {
  std::string wav = MakeWave(0.4);
  QElapsedTimer t;
  t.start();
  bool played = PlaySound(wav, true);
  qint64 ms = t.elapsed();
  // The test must pass on machines with and without sound, so the expected result and time depend
  // on the device.
  if (AudioAvailable()) {
    EXPECT_TRUE(played);
    EXPECT_GE(ms, 350);  // waited for the end
  } else {
    EXPECT_FALSE(played);
    EXPECT_LT(ms, 300);  // no device: nothing to wait for
  }
  EXPECT_FALSE(PlaySound(TempDir() + "missing.wav", true));
  TSoundPlayer mp;
  mp.FileName = TempDir() + "missing.wav";
  EXPECT_FALSE(mp.Open());
  EXPECT_FALSE(mp.Play());
}

TEST(Shell, StartsAProgramHiddenWithoutWaiting) {
  std::string mark = TempDir() + "started";
  // The program takes two seconds; a start that waited for it would find its mark.
  ASSERT_TRUE(StartHidden("/bin/sh", {"-c", "sleep 2; echo ok > '" + NativePath(mark).string() + "'"}));
  // This has to follow the start at once: two seconds later the mark would be there even after a
  // correct start.
  EXPECT_FALSE(FileExists(mark));
  EXPECT_TRUE(WaitUntil([&] { return FileExists(mark); }, 20000));
  EXPECT_FALSE(StartHidden("/no/such/program", {}));
}

namespace {
// Stands in for the desktop's default programs: records what it was asked to open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  // setUrlHandler finds this slot by its name, which needs Q_OBJECT and the moc file included at
  // the end.
  void open(const QUrl& u) { urls << u; }
};
}  // namespace

TEST(Shell, OpensADocumentWithTheDefaultProgram) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  QDesktopServices::setUrlHandler("http", &catcher, "open");
  std::string doc = TempDir() + "Help.htm";
  WriteFileBytes(doc, "<html></html>");
  EXPECT_TRUE(ShellOpen(TempDir() + "help.htm"));  // found whatever the case
  EXPECT_TRUE(ShellOpen("http://127.0.0.1/files/geo.htm"));
  // Both handlers go before the ASSERT below, which can leave the test early, and before the local
  // catcher is destroyed.
  QDesktopServices::unsetUrlHandler("file");
  QDesktopServices::unsetUrlHandler("http");
  ASSERT_EQ(catcher.urls.size(), 2);
  // The path handed over has the spelling on disk, "Help.htm", not the requested "help.htm".
  EXPECT_EQ(catcher.urls[0].toLocalFile().toStdString(), NativePath(doc).string());
  EXPECT_EQ(catcher.urls[1].toString().toStdString(), "http://127.0.0.1/files/geo.htm");
}

TEST(Cursors, TableOfOurOwnCursors) {
  RegisterCursors();
  const char* names[] = {"ANGLE", "HOMOTETY", "PERENOS", "ROTATE", "HANDGET", "HAND", "DELETE", "CIRCUL", "FILL",
                         "BRUSH", "PENLETTER", "PENLINE", "DISTANCE", "SIMMETRY", "LUPAPLUS", "LUPAMINUS", "SOUND"};
  // The 17 numbers match the table by position: 11 is names[0], "ANGLE", and 27 is names[16],
  // "SOUND".
  for (int n = 11; n <= 27; ++n) {
    EXPECT_TRUE(CursorRegistered(n)) << n;
    EXPECT_EQ(CursorName(n), names[n - 11]);
    QCursor c = CursorOf(n);
    EXPECT_EQ(c.shape(), Qt::BitmapCursor) << n;
    QImage img = c.pixmap().toImage();
    ASSERT_FALSE(img.isNull()) << n;
    // Counts pixels that are both mostly opaque and nearly black, so a fully transparent or white
    // picture scores 0 and fails.
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qAlpha(img.pixel(x, y)) > 128 && qGray(img.pixel(x, y)) < 64) ++dark;
    EXPECT_GT(dark, 20) << "cursor " << n << " has a visible picture";
  }
  EXPECT_FALSE(CursorRegistered(28));
  EXPECT_EQ(CursorOf(crHourGlass).shape(), Qt::WaitCursor);
  EXPECT_EQ(CursorOf(crHandPoint).shape(), Qt::PointingHandCursor);
  EXPECT_EQ(CursorOf(crDefault).shape(), Qt::ArrowCursor);
}

TEST(Cursors, ScreenCursorOverridesAndComesBack) {
  SetScreenCursor(crHourGlass);
  EXPECT_EQ(ScreenCursor(), crHourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetScreenCursor(crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(RandomNumbers, SeededGeneratorRepeatsAndStaysInRange) {
  RandSeed(42);
  double a = Random();
  int b = RandomInt(10);
  // The same seed repeats the sequence only if the calls come in the same order: Random first,
  // then RandomInt.
  RandSeed(42);
  EXPECT_EQ(Random(), a);
  EXPECT_EQ(RandomInt(10), b);
  Randomize();
  for (int i = 0; i < 1000; ++i) {
    double r = Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    int k = RandomInt(3);
    ASSERT_TRUE(k >= 0 && k < 3);
  }
  // An empty range gives 0.
  EXPECT_EQ(RandomInt(0), 0);
}

#include "SystemTest.moc"
