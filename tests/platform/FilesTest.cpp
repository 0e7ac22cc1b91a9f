/*
 * Exercises path translation, file access and temporary folders against a real POSIX file system.
 * A typical test makes a Scratch folder, prepares or inspects it natively through dir, and calls
 * the functions under test with the Win() spelling of the same place, so path translation is
 * exercised along the way. Refusals and failed operations are expected as EInOutError, while plain
 * questions such as FileExists answer false. Expected texts are written here in UTF-8, so messages
 * pass through ToUtf8 before they are compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/SystemErrors.h"
#include "platform/TempDir.h"
#include "platform/Text.h"

using namespace vx;
namespace fs = std::filesystem;

namespace {
// A fresh folder for one test, as a course-logic path with "\" separators.
struct Scratch {
  // The native path, with the spelling really on disk; tests use it to see past the
  // case-insensitive lookup of the functions under test.
  fs::path dir;
  // The process id and the test's name keep parallel runs and other tests apart.
  // current_test_info() is null outside a running test, so a Scratch has to be made inside one.
  // The folder is cleared first because a killed run with the same id may have left files in it.
  Scratch() {
    dir = fs::temp_directory_path() / ("vexlo-files-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Scratch() { fs::remove_all(dir); }
  // "/tmp/x" with "a.txt" becomes "\tmp\x\a.txt". Only the folder part is converted; rel is
  // appended as it is, so callers write its separators themselves.
  std::string Win(const std::string& rel) const {
    return ReplaceAll(dir.string(), "/", "\\") + "\\" + rel;
  }
};
}  // namespace

// A drive letter is dropped, a path without a leading separator is taken from the root, and a
// separator at the end survives.
TEST(Paths, WindowsPathsBecomeNative) {
  struct Case { const char* win; const char* native; } cases[] = {
      {"c:\\kurs\\content\\alg\\t1\\page.htm", "/kurs/content/alg/t1/page.htm"},
      {"home\\u\\kurs\\content\\a.htm", "/home/u/kurs/content/a.htm"},
      {"/tmp/x/", "/tmp/x/"},
      {"D:/a/b", "/a/b"},
  };
  for (auto c : cases) EXPECT_EQ(NativePath(c.win).string(), c.native) << c.win;
  EXPECT_EQ(NativePath(Cp("c:\\курс\\а.geo")).string(), "/курс/а.geo");
  // An address taken for a path names no file: it is refused, never created.
  EXPECT_THROW(NativePath("https:\\\\host\\users\\u\\a.geo"), EInOutError);
  // Asking whether an address exists is not an error: the answer is simply false, although
  // NativePath throws for the same kind of text.
  EXPECT_FALSE(FileExists("https:\\\\host\\a.geo"));
  // The scheme is recognised in capitals too. Otherwise a folder named after the address could be
  // created.
  EXPECT_THROW(ForceDirectories("HTTP:\\\\host\\users\\"), EInOutError);
}

TEST(Paths, CourseFoldersAreFoundWhateverTheirCase) {
  Scratch s;
  fs::create_directories(s.dir / "Kurs" / "Content" / "Alg");
  std::ofstream(s.dir / "Kurs" / "Content" / "Alg" / "Page.GEO") << "x";
  // Every part below the scratch folder differs in case from the disk, so the lookup has to match
  // folder by folder and not just the file name.
  std::string lower = s.Win("kurs\\content\\alg\\page.geo");
  EXPECT_TRUE(FileExists(lower));
  EXPECT_EQ(ReadFileBytes(lower), "x");
  EXPECT_EQ(ResolvePath(lower), s.dir / "Kurs" / "Content" / "Alg" / "Page.GEO");
  // A missing tail keeps its spelling after the part that was found.
  EXPECT_EQ(ResolvePath(s.Win("kurs\\content\\New\\f.txt")), s.dir / "Kurs" / "Content" / "New" / "f.txt");
}

TEST(Paths, ForceDirectoriesReusesFoldersOfAnotherCase) {
  Scratch s;
  fs::create_directories(s.dir / "Users" / "Ivanov");
  // "users\ivanov" must lead into the existing "Users/Ivanov"; only the parts from "alg" down are
  // created, spelled as given. On a case-sensitive disk the check for "users" below would reveal a
  // second tree.
  ForceDirectories(s.Win("users\\ivanov\\alg\\t1\\page.files\\"));
  EXPECT_TRUE(fs::is_directory(s.dir / "Users" / "Ivanov" / "alg" / "t1" / "page.files"));
  EXPECT_FALSE(fs::exists(s.dir / "users"));
  // An empty regular file stands where a folder is needed, so the folder below it cannot be made.
  std::ofstream(s.dir / "plain") << "";
  EXPECT_THROW(ForceDirectories(s.Win("plain\\sub")), EInOutError);
}

TEST(Files, LinesAreWrittenWithCrLfAndReadBack) {
  Scratch s;
  WriteLines(s.Win("a.txt"), {"k=1", Cp("имя=2")});
  EXPECT_EQ(ReadFileBytes(s.Win("a.txt")), "k=1\r\n" + Cp("имя=2") + "\r\n");
  // The name is asked for in capitals, and the lines come back without their CR LF. The break
  // after the last line does not yield an extra empty line.
  EXPECT_EQ(ReadLines(s.Win("A.TXT")), (std::vector<std::string>{"k=1", Cp("имя=2")}));
  EXPECT_THROW(ReadLines(s.Win("missing.txt")), EInOutError);
}

// A failed file operation says why in Russian, never in the library's English.
TEST(Files, FailuresSayWhyInRussian) {
  Scratch s;
  WriteFileBytes(s.Win("plain"), "x");
  fs::create_directory(s.dir / "folder");
  // Each case holds a label for the test's output, the operation that must fail, and the Russian
  // reason expected in brackets within the message.
  const struct {
    const char* what;
    std::function<void()> run;
    const char* reason;
  } cases[] = {
      {"a missing file read", [&] { ReadFileBytes(s.Win("missing.txt")); }, "(нет такого файла или папки)"},
      {"a file in a missing folder", [&] { WriteFileAtomic(s.Win("no\\r.txt"), "x"); },
       "(нет такого файла или папки)"},
      {"a folder below a file", [&] { ForceDirectories(s.Win("plain\\sub")); }, "(это не папка)"},
      {"a file written over a folder", [&] { WriteFileBytes(s.Win("folder"), "x"); }, "(это папка)"},
  };
  for (const auto& c : cases) {
    try {
      c.run();
      // ADD_FAILURE records the failure without throwing, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const EInOutError& e) {
      const std::string text = ToUtf8(e.what());
      EXPECT_NE(text.find(c.reason), std::string::npos) << c.what << ": " << text;
      // "such" comes from the C library's "No such file or directory"; finding it would mean that
      // the English text leaked through.
      EXPECT_EQ(text.find("such"), std::string::npos) << c.what << ": " << text;
    }
  }
  EXPECT_EQ(ToUtf8(SystemErrorText(ENOSPC)), "нет места на диске");
  EXPECT_EQ(ToUtf8(SystemErrorText(std::make_error_code(std::errc::permission_denied))), "нет прав доступа");
  // An unknown error number still gives a Russian text and keeps the number, so the cause can be
  // looked up.
  EXPECT_EQ(ToUtf8(SystemErrorText(99999)), "системная ошибка 99999");
  // The loader's messages of a library that did not load.
  EXPECT_EQ(ToUtf8(LibraryErrorText("/x/a.ocx: cannot open shared object file: No such file or directory")),
            "нет такого файла или папки");
  EXPECT_EQ(ToUtf8(LibraryErrorText("/x/a.ocx: invalid ELF header")), "это не библиотека для этого компьютера");
}

TEST(Files, AtomicWriteReplacesTheWholeFile) {
  Scratch s;
  WriteFileBytes(s.Win("r.txt"), std::string(1000, 'a'));
  WriteFileAtomic(s.Win("r.txt"), "short");
  // The old content was 1000 bytes long, so a write over the old file without truncation would
  // leave a tail of "a" behind "short".
  EXPECT_EQ(ReadFileBytes(s.Win("r.txt")), "short");
  int count = 0;
  for (auto& e : fs::directory_iterator(s.dir)) (void)e, ++count;
  EXPECT_EQ(count, 1);  // no temporary left behind
  EXPECT_THROW(WriteFileAtomic(s.Win("no\\such\\dir\\r.txt"), "x"), EInOutError);
}

TEST(Files, PathParts) {
  EXPECT_EQ(ExtractFileDir("c:\\a\\b\\f.geo"), "c:\\a\\b");
  EXPECT_EQ(ExtractFilePath("c:\\a\\b\\f.geo"), "c:\\a\\b\\");
  EXPECT_EQ(ExtractFileName("/x/y/f.geo"), "f.geo");
  // The dot in the folder name "a.b" is not an extension: only the last part counts, so "a.b\f"
  // has none. The case of the extension is kept.
  EXPECT_EQ(ExtractFileExt("a.b\\f.GEO"), ".GEO");
  EXPECT_EQ(ExtractFileExt("a.b\\f"), "");
  EXPECT_EQ(ChangeFileExt("d\\f.geo", ".txt"), "d\\f.txt");
}

TEST(Files, PlainNamesAndContainment) {
  for (const std::string& ok : {std::string("ivanov"), Cp("Петров"), std::string("a.b")})
    EXPECT_TRUE(IsPlainName(ok)) << ok;
  // Each of these could lead out of the folder the name is joined to, or name no file of its own:
  // empty, the dot entries, either separator, or a drive colon.
  for (const char* bad : {"", ".", "..", "a\\b", "a/b", "c:"}) EXPECT_FALSE(IsPlainName(bad)) << bad;
  EXPECT_TRUE(IsInside("c:\\kurs\\users\\u\\a.txt", "c:\\kurs\\users\\u\\"));
  // ".." is worked out before comparing: the path really means users\v\a.txt. The next check shows
  // that whole parts are compared, as "u" is only a textual prefix of "uu".
  EXPECT_FALSE(IsInside("c:\\kurs\\users\\u\\..\\v\\a.txt", "c:\\kurs\\users\\u"));
  EXPECT_FALSE(IsInside("c:\\kurs\\users\\uu\\a.txt", "c:\\kurs\\users\\u"));
}

TEST(TempFolder, IsPrivateAndStable) {
  const std::string& t = TempDir();
  // The same address both times means that one stored string is handed out, so the folder cannot
  // change while the process runs.
  EXPECT_EQ(&t, &TempDir());
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back(), '/');
  struct stat st;
  ASSERT_EQ(::stat(NativePath(t).c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // Only the owner may list, enter or change the folder; the mask removes the file type bits from
  // the mode.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  WriteFileBytes(t + "probe", "1");
  EXPECT_TRUE(FileExists(t + "probe"));
}

TEST(Files, AtomicWriteRefusesALinkAndKeepsPermissions) {
  Scratch s;
  WriteFileBytes(s.Win("target"), "target");
  fs::create_symlink(s.dir / "target", s.dir / "link");
  EXPECT_THROW(WriteFileAtomic(s.Win("link"), "x"), EInOutError);
  EXPECT_EQ(ReadFileBytes(s.Win("target")), "target");
  EXPECT_TRUE(fs::is_symlink(s.dir / "link"));

  // 0604 is a mode that a newly created file would hardly get from a usual umask, so finding it
  // afterwards shows that it was carried over from the old file.
  fs::permissions(s.dir / "target", fs::perms(0604));
  WriteFileAtomic(s.Win("target"), "new");
  EXPECT_EQ(fs::status(s.dir / "target").permissions() & fs::perms::mask, fs::perms(0604));
  fs::permissions(s.dir / "target", fs::perms(0444));
  // On POSIX, renaming over a file needs rights on the folder, not on the file. A read-only file
  // therefore stays protected only if its own permissions are respected before it is replaced.
  EXPECT_THROW(WriteFileAtomic(s.Win("target"), "newer"), EInOutError);
  EXPECT_EQ(ReadFileBytes(s.Win("target")), "new");
}

TEST(Files, RefuseLinksLooksAtEveryPartBelowTheFolder) {
  Scratch s;
  fs::create_directories(s.dir / "pupil/real");
  fs::create_symlink(s.dir / "pupil/real", s.dir / "pupil/linked");
  // "a" and "b.txt" do not exist: missing parts are no links and must not be refused, so a path
  // can be checked before its file is created.
  EXPECT_NO_THROW(RefuseLinks(s.Win("pupil\\real\\a\\b.txt"), s.Win("pupil")));
  EXPECT_THROW(RefuseLinks(s.Win("pupil\\linked\\b.txt"), s.Win("pupil")), EInOutError);
  EXPECT_THROW(RefuseLinks(s.Win("pupil\\linked"), s.Win("pupil")), EInOutError);
  EXPECT_THROW(RefuseLinks(s.Win("x"), s.Win("pupil\\linked")), EInOutError);  // the folder itself
}

TEST(TempFolder, FoldersOfKilledRunsAreRemoved) {
  Scratch s;
  // A child that has exited and been waited for supplies an id that was real but no longer belongs
  // to a process. Before the wait it would be a zombie, and its id would still count as existing.
  pid_t dead = ::fork();
  // _exit skips the exit handlers and buffered output inherited from the test program, which would
  // otherwise run or appear twice.
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // The process id stands between "vexlo~" and the dash. The three folders cover a dead owner, a
  // living one (this process) and a name without an id; only the first may go, though all are
  // equally old.
  const fs::path stale = s.dir / ("vexlo~" + std::to_string(dead) + "-AbC123");
  const fs::path live = s.dir / ("vexlo~" + std::to_string(::getpid()) + "-XyZ789");
  const fs::path other = s.dir / "vexlo-other";
  for (const fs::path& d : {stale, live, other}) {
    fs::create_directories(d);
    fs::create_symlink(s.dir / "keep", d / "link");  // a link inside is removed, not followed
  }
  WriteFileBytes(s.Win("keep"), "keep");
  // The times are set last, because creating the link inside a folder renews that folder's
  // modification time.
  for (const fs::path& d : {stale, live, other}) fs::last_write_time(d, old);
  RemoveStaleTempFolders(ReplaceAll(s.dir.string(), "/", "\\"));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
  // The removed folder held a link to this file; its content shows that the link itself was
  // deleted and not what it points to.
  EXPECT_EQ(ReadFileBytes(s.Win("keep")), "keep");
}
