// The installer as a teacher runs it: `setup /Q` (in any letter case) from a
// folder holding the control, its page and its companion folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "common/widgets/Cns.h"
#include "control/abi/ControlClassId.h"
#include "common/widgets/MyLibSystem.h"
#include "platform/Files.h"
#include "support/RunVexlo.h"

namespace fs = std::filesystem;
using vexlo_test::Has;
using vexlo_test::RunProgram;

namespace {

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vexlo-setup-XXXXXX";
    FRoot = mkdtemp(tmpl);
    FSource = FRoot / "stick";
    FSystem = FRoot / "system";
    fs::create_directories(FSource);
    fs::copy_file(SETUP_BIN, FSource / "setup");
  }
  void TearDown() override {
    // Read-only folders and files inside are removed by the owner (root or not).
    for (auto& e : fs::recursive_directory_iterator(FRoot))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(FRoot);
  }

  // A source folder like a disc: the control, its page, a companion folder
  // with nested, hidden, read-only and dot-folder entries, and a stand-in
  // registration tool that notes how it was started.
  void MakeSource() {
    Write(FSource / "VexloXControl1.ocx", "library v1");
    Write(FSource / "VexloXControl1.htm", "<html>page</html>");
    const fs::path c = FSource / "VexloXControl1.files";
    Write(c / "geo.htm", "help geo");
    Write(c / ".hidden", "hidden file");
    Write(c / "pictures/geo.png", "png");
    Write(c / "deep/er/still.txt", "deep");
    Write(c / ".git/config", "not copied");
    Write(c / "readonly.txt", "ro v1");
    fs::permissions(c / "readonly.txt", fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
    Write(FSource / "vexlo-regsvr", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/regsvr-args\"\n");
    fs::permissions(FSource / "vexlo-regsvr", fs::perms::owner_all, fs::perm_options::replace);
  }

  vexlo_test::Outcome RunSetup(const std::string& sw) {
    return RunProgram((FSource / "setup").string(), sw, "", vexlo_test::Errors::Merged);
  }
  // `setup /Q` into the system directory `system`.
  vexlo_test::Outcome InstallInto(const fs::path& system) {
    setenv("VEXLO_SYSTEM_DIR", system.c_str(), 1);
    auto r = RunSetup("/Q");
    unsetenv("VEXLO_SYSTEM_DIR");
    return r;
  }

  fs::path FRoot, FSource, FSystem;
};

}  // namespace

TEST_F(Setup, QuietInstallCopiesTheTreeLeavesDotFoldersOutAndStartsRegistration) {
  MakeSource();
  for (const char* sw : {"/q", "/Q"}) {
    setenv("VEXLO_SYSTEM_DIR", FSystem.c_str(), 1);
    auto r = RunSetup(sw);
    unsetenv("VEXLO_SYSTEM_DIR");
    ASSERT_EQ(r.rc, 0) << sw << ": " << r.out;
    const fs::path i = FSystem / "vexlo";
    EXPECT_EQ(Read(i / "VexloXControl1.ocx"), "library v1");
    EXPECT_EQ(Read(i / "VexloXControl1.htm"), "<html>page</html>");
    const fs::path c = i / "VexloXControl1.files";
    EXPECT_EQ(Read(c / "geo.htm"), "help geo");
    EXPECT_EQ(Read(c / ".hidden"), "hidden file");
    EXPECT_EQ(Read(c / "pictures/geo.png"), "png");
    EXPECT_EQ(Read(c / "deep/er/still.txt"), "deep");
    EXPECT_FALSE(fs::exists(c / ".git"));
    // Copies get the normal permissions: a read-only file from a disc is writable.
    EXPECT_EQ(fs::status(c / "readonly.txt").permissions() & fs::perms::owner_write, fs::perms::owner_write);
    // The registration tool has run by the time setup ends.
    const fs::path args = FSource / "regsvr-args";
    EXPECT_EQ(Read(args), "/s " + (i / "VexloXControl1.ocx").string() + "\n");
    fs::remove(args);
  }
}

TEST_F(Setup, ASecondRunReplacesEarlierFilesReadOnlyOnesToo) {
  MakeSource();
  setenv("VEXLO_SYSTEM_DIR", FSystem.c_str(), 1);
  ASSERT_EQ(RunSetup("/Q").rc, 0);
  const fs::path c = FSystem / "vexlo/VexloXControl1.files";
  // The installed copies made read-only, then a newer disc.
  fs::permissions(c / "readonly.txt", fs::perms::owner_read, fs::perm_options::replace);
  fs::permissions(FSystem / "vexlo/VexloXControl1.ocx", fs::perms::owner_read, fs::perm_options::replace);
  fs::permissions(FSource / "VexloXControl1.files/readonly.txt", fs::perms::owner_all, fs::perm_options::replace);
  Write(FSource / "VexloXControl1.files/readonly.txt", "ro v2");
  Write(FSource / "VexloXControl1.ocx", "library v2");
  auto r = RunSetup("/q");
  unsetenv("VEXLO_SYSTEM_DIR");
  ASSERT_EQ(r.rc, 0) << r.out;
  EXPECT_EQ(Read(c / "readonly.txt"), "ro v2");
  EXPECT_EQ(Read(FSystem / "vexlo/VexloXControl1.ocx"), "library v2");
  // No temporary copies stay behind.
  for (auto& e : fs::recursive_directory_iterator(FSystem / "vexlo"))
    EXPECT_EQ(e.path().filename().string().find('~'), std::string::npos) << e.path();
}

TEST_F(Setup, AnInstallFolderThatCannotBeMadeIsReportedAndNothingIsMade) {
  MakeSource();
  Write(FRoot / "a-file", "x");  // a system directory below a file cannot be made
  auto r = InstallInto(FRoot / "a-file/sys");
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "Нет прав на копирование")) << r.out;
  EXPECT_TRUE(Has(r.out, "(это не папка)")) << r.out;  // the system's reason, in Russian
  EXPECT_FALSE(fs::exists(FSource / "regsvr-args"));
  EXPECT_TRUE(fs::is_regular_file(FRoot / "a-file"));
}

// Whatever the umask, the folders made are rwxr-xr-x and the files rw-r--r--:
// every user of the machine can load the control.
TEST_F(Setup, FoldersAndFilesAreReadableByAllWhateverTheUmask) {
  MakeSource();
  for (mode_t mask : {mode_t(000), mode_t(077)}) {
    fs::remove_all(FSystem);
    const mode_t old = ::umask(mask);
    auto r = InstallInto(FSystem / "lib");
    ::umask(old);
    ASSERT_EQ(r.rc, 0) << r.out;
    for (const fs::path& dir : {FSystem / "lib", FSystem / "lib/vexlo", FSystem / "lib/vexlo/VexloXControl1.files",
                                FSystem / "lib/vexlo/VexloXControl1.files/deep/er"})
      EXPECT_EQ(fs::status(dir).permissions(), fs::perms(0755)) << dir << " umask " << mask;
    for (const fs::path& file : {FSystem / "lib/vexlo/VexloXControl1.ocx", FSystem / "lib/vexlo/VexloXControl1.files/geo.htm"})
      EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644)) << file << " umask " << mask;
  }
}

// The registration tool is waited for: its failure is the installation's.
TEST_F(Setup, AFailingRegistrationToolFailsTheRunWithItsMessage) {
  MakeSource();
  Write(FSource / "vexlo-regsvr", "#!/bin/sh\necho 'cannot write the registry' >&2\nexit 5\n");
  auto r = InstallInto(FSystem);
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "Регистрация не удалась")) << r.out;
  EXPECT_TRUE(Has(r.out, "кодом 5")) << r.out;
  EXPECT_TRUE(Has(r.out, "cannot write the registry")) << r.out;
  // A tool that cannot be started at all.
  fs::permissions(FSource / "vexlo-regsvr", fs::perms::owner_read, fs::perm_options::replace);
  r = InstallInto(FSystem);
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "Не удалось запустить программу регистрации")) << r.out;
  EXPECT_TRUE(fs::exists(FSystem / "vexlo/VexloXControl1.ocx"));  // the files are there all the same
}

// A run killed while copying leaves its temporaries (NAME.tmp~PID-...); the
// next run removes them. One of a run still going is left alone.
TEST_F(Setup, TemporariesOfAKilledRunAreRemovedByTheNext) {
  MakeSource();
  const fs::path i = FSystem / "vexlo";
  // The killed run: a process stopped by SIGKILL, its number gone.
  const pid_t killed = ::fork();
  if (killed == 0) {
    ::pause();
    ::_exit(0);
  }
  ::kill(killed, SIGKILL);
  ::waitpid(killed, nullptr, 0);
  const std::string gone = std::to_string(killed);
  Write(i / ("VexloXControl1.ocx.tmp~" + gone + "-1f2e3d4c5b6a7988"), "half a library");
  Write(i / ("VexloXControl1.files/deep/still.txt.tmp~" + gone + "-0011223344556677"), "half");
  const fs::path running = i / ("VexloXControl1.htm.tmp~" + std::to_string(::getpid()) + "-aabbccddeeff0011");
  Write(running, "being written");
  auto r = InstallInto(FSystem);
  ASSERT_EQ(r.rc, 0) << r.out;
  EXPECT_FALSE(fs::exists(i / ("VexloXControl1.ocx.tmp~" + gone + "-1f2e3d4c5b6a7988")));
  EXPECT_FALSE(fs::exists(i / ("VexloXControl1.files/deep/still.txt.tmp~" + gone + "-0011223344556677")));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_EQ(Read(i / "VexloXControl1.ocx"), "library v1");
}

// An install folder that is a symbolic link is refused: the copies would
// land wherever it points.
TEST_F(Setup, AnInstallFolderThatIsALinkIsRefused) {
  MakeSource();
  fs::create_directories(FSystem);
  fs::create_directories(FRoot / "elsewhere");
  fs::create_directory_symlink(FRoot / "elsewhere", FSystem / "vexlo");
  auto r = InstallInto(FSystem);
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "символическая ссылка")) << r.out;
  EXPECT_TRUE(fs::is_empty(FRoot / "elsewhere"));
  EXPECT_FALSE(fs::exists(FSource / "regsvr-args"));
}

TEST_F(Setup, AFileThatCannotBeCopiedIsNamedAndTheRunFails) {
  MakeSource();
  fs::remove(FSource / "VexloXControl1.htm");
  auto r = InstallInto(FSystem);
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "VexloXControl1.htm")) << r.out;
  EXPECT_TRUE(fs::exists(FSystem / "vexlo/VexloXControl1.files/geo.htm"));  // the rest is installed
}

TEST_F(Setup, VersionIsPrinted) {
  auto r = RunSetup("--version");
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(Has(r.out, "setup (Vexlo)")) << r.out;
}

#if defined(CONTROL_LIB) && defined(REGSVR_BIN)
// The real control and registration tool: after `setup /Q` the class key
// names the installed library and the forms find their help pages beside it.
TEST_F(Setup, TheInstalledControlIsRegisteredAndItsHelpIsFound) {
  fs::copy_file(CONTROL_LIB, FSource / "VexloXControl1.ocx");
  fs::copy_file(REGSVR_BIN, FSource / "vexlo-regsvr");
  Write(FSource / "VexloXControl1.htm", "<html></html>");
  Write(FSource / "VexloXControl1.files/geo.htm", "help geo");
  auto r = InstallInto(FSystem);
  ASSERT_EQ(r.rc, 0) << r.out;
  // Registered by the time setup ends.
  const std::string installed = vx::GetServerPath(vx::kVexloXClassId);
  EXPECT_EQ(installed, (FSystem / "vexlo/VexloXControl1.ocx").string());
  // What the control tells the player when it starts from there.
  vx::SetControlPlace({vx::CompanionFilesDir(installed), ""});
  vx::TfmCns form;
  form.CnsType = "geo";
  EXPECT_EQ(fs::path(vx::NativePath(form.HelpPath())), FSystem / "vexlo/VexloXControl1.files/geo.htm");
  vx::SetControlPlace({});
}
#endif

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "setup/SetupWindow.h"

// The window asks its one question; when the install folder cannot be made
// it stays open (the pupil's teacher may try again), with the bar hidden.
TEST_F(Setup, TheWindowAsksAndStaysOpenWhenTheFolderCannotBeMade) {
  Write(FRoot / "a-file", "x");
  vx::TfmMain fm(FSource, FRoot / "a-file/sys/vexlo");
  EXPECT_EQ(fm.windowTitle(), QString::fromUtf8("Установка Vexlo"));
  EXPECT_EQ(fm.Label1->text(), QString::fromUtf8("Устанавливать Vexlo на Ваш компьютер?"));
  EXPECT_EQ(fm.btOK->text(), QString::fromUtf8("Да"));
  EXPECT_EQ(fm.btCancel->text(), QString::fromUtf8("Нет"));
  EXPECT_EQ(fm.PBar->maximum(), 4);
  fm.show();
  fm.btOK->click();
  EXPECT_TRUE(fm.Failed());
  EXPECT_TRUE(fm.isVisible());
  EXPECT_FALSE(fm.PBar->isVisible());
  fm.btCancel->click();
  EXPECT_FALSE(fm.isVisible());
}
