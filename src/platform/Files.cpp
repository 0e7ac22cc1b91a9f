/*
 * Turns Windows-style code-page paths into native ones and does folder and whole-file work with
 * them. A path goes through NativePath, which rewrites or refuses its text, then through
 * ResolvePath, which on POSIX corrects the case of each name from the disk, and then to the file
 * system call. The existence checks and DeleteFileAt catch EInOutError and answer false, while
 * ForceDirectories and the readers and writers raise it with the path and the system's reason. The
 * functions that split, change or judge names work on the text alone and never touch the disk.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/Errors.h"
#include "platform/SystemErrors.h"
#include "platform/Text.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vx {
namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }

std::string Describe(const fs::path& p) { return FromUtf8(p.string()); }

// " (REASON)" for the errno the failed call left, "" when it left none.
std::string Reason(int err) { return err ? " (" + SystemErrorText(err) + ")" : std::string(); }

// The entry of `dir` whose name equals `name` without regard to case, or "".
std::string FindCaseless(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // A folder that cannot be listed gives "", the same as one without a match. When two entries
  // differ only in case, the first one listed wins, and that order is unspecified.
  fs::directory_iterator it(dir, ec), end;
  if (ec) return {};
  const std::string want = AnsiLowerCase(FromUtf8(name));
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::string entry = it->path().filename().string();
    if (AnsiLowerCase(FromUtf8(entry)) == want) return entry;
  }
  return {};
}

}  // namespace

fs::path NativePath(std::string_view winPath) {
  // The system takes a path up to its first NUL: a path holding one would
  // name another file than the one every check looked at.
  if (winPath.find('\0') != std::string_view::npos)
    throw EInOutError(Cp("Недопустимый путь к файлу: в нём есть знак с кодом 0."));
  std::string s = ToUtf8(winPath);
#ifdef _WIN32
  return fs::u8path(s);
#else
  for (char& c : s)
    if (c == '\\') c = '/';
  if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) s.erase(0, 2);
  // Any other colon is an address ("https:\\host\...") or a drive name that
  // is not one: no file of the course lives there.
  if (s.find(':') != std::string::npos)
    throw EInOutError(Cp("Недопустимый путь к файлу: ") + std::string(winPath));
  if (s.empty() || s[0] != '/') s.insert(s.begin(), '/');
  return fs::path(s);
#endif
}

std::string FromNativePath(const fs::path& p) { return FromUtf8(p.string()); }

std::string ShownPath(std::string_view winPath) {
  try {
    return FromNativePath(NativePath(winPath));
  } catch (const EInOutError&) {
    return std::string(winPath);
  }
}

fs::path ResolvePath(std::string_view winPath) {
  fs::path native = NativePath(winPath);
#ifdef _WIN32
  return native;  // the file system ignores case already
#else
  // `out` holds the part already spelled as on disk, so each name is looked up in the real folder
  // and not in the one as typed.
  fs::path out = native.root_path();
  bool matching = true;
  for (const auto& part : native.relative_path()) {
    std::string name = part.string();
    if (name.empty()) continue;
    if (matching && name != "." && name != "..") {
      std::error_code ec;
      // The exact name is tried first: it saves listing the folder and wins over an entry that
      // differs in case. After the first miss nothing more is looked up, so the path of a new file
      // still gets its existing parents in their disk spelling.
      if (!fs::exists(out / name, ec)) {
        std::string found = FindCaseless(out, name);
        if (!found.empty()) name = found;
        else matching = false;
      }
    }
    out /= name;
  }
  if (!native.empty() && native.filename().empty()) out /= "";  // keep a trailing separator
  return out;
#endif
}

bool FileExists(std::string_view winPath) {
  // With an error code passed in, a failed query, such as one in a folder without access, answers
  // false instead of throwing.
  std::error_code ec;
  try {
    return fs::is_regular_file(ResolvePath(winPath), ec);
  } catch (const EInOutError&) {
    return false;  // not a path of a file at all
  }
}

bool DirectoryExists(std::string_view winPath) {
  std::error_code ec;
  try {
    return fs::is_directory(ResolvePath(winPath), ec);
  } catch (const EInOutError&) {
    return false;
  }
}

void ForceDirectories(std::string_view winPath) {
  fs::path p = ResolvePath(winPath);
  std::error_code ec;
  fs::create_directories(p, ec);
  // A path already taken by something other than a folder is an error even if create_directories
  // reports none.
  if (!ec && !fs::is_directory(p)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) throw EInOutError(Cp("Не удаётся создать папку ") + Describe(p) + Reason(ec.value()));
}

bool DeleteFileAt(std::string_view winPath) {
  std::error_code ec;
  try {
    return fs::remove(ResolvePath(winPath), ec) && !ec;
  } catch (const EInOutError&) {
    return false;
  }
}

std::string ReadFileBytes(std::string_view winPath) { return ReadNativeFile(ResolvePath(winPath)); }

std::string ReadNativeFile(const fs::path& p) {
  // The stream does not say why it failed, so the reason comes from errno. It is cleared first, or
  // the message could name the error of some earlier call.
  errno = 0;
  std::ifstream in(p, std::ios::binary);
  if (!in) throw EInOutError(Cp("Не удаётся открыть файл ") + Describe(p) + Reason(errno));
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EInOutError(Cp("Ошибка чтения файла ") + Describe(p) + Reason(errno));
  return data;
}

void WriteFileBytes(std::string_view winPath, std::string_view bytes) {
  fs::path p = ResolvePath(winPath);
  errno = 0;
  // Existing content is gone once the file is open, so a write that fails later does not leave the
  // old text behind.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  if (!out) throw EInOutError(Cp("Не удаётся создать файл ") + Describe(p) + Reason(errno));
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes the buffer, and an error such as a full disk may show only then; the check
  // therefore comes after it.
  out.close();
  if (!out) throw EInOutError(Cp("Ошибка записи файла ") + Describe(p) + Reason(errno));
}

std::vector<std::string> ReadLines(std::string_view winPath) { return SplitLines(ReadFileBytes(winPath)); }

void WriteLines(std::string_view winPath, const std::vector<std::string>& lines) {
  WriteFileBytes(winPath, JoinLines(lines));
}

std::string ExtractFilePath(std::string_view path) {
  // Stops just after the last separator or drive colon: "c:\a\b.txt" gives "c:\a\", "c:b.txt"
  // gives "c:", and a bare name gives "".
  size_t i = path.size();
  while (i > 0 && !IsSep(path[i - 1]) && path[i - 1] != ':') --i;
  return std::string(path.substr(0, i));
}

std::string ExtractFileDir(std::string_view path) {
  std::string dir = ExtractFilePath(path);
  // A root keeps its separator: "c:\a.txt" gives "c:\" and "/a" gives "/", while "c:\kurs\a.txt"
  // gives "c:\kurs".
  if (dir.size() > 1 && IsSep(dir.back()) && dir[dir.size() - 2] != ':') dir.pop_back();
  return dir;
}

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(ExtractFilePath(path).size()));
}

std::string ExtractFileExt(std::string_view path) {
  std::string name = ExtractFileName(path);
  // Only the name is searched, so a dot in a folder, as in "a.b\c", is not taken for an extension.
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  std::string name = ExtractFileName(path);
  size_t dot = name.rfind('.');
  // For "t1\page.htm" the name has 8 characters and its dot is at 4, so the last 4 of 11 go and
  // "t1\page" stays. Without a dot nothing is cut. `ext` must bring its own dot.
  std::string base(path.substr(0, path.size() - (dot == std::string::npos ? 0 : name.size() - dot)));
  return base + std::string(ext);
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (IsSep(c) || c == ':' || c == '\0') return false;
  return true;
}

bool IsInside(std::string_view winPath, std::string_view winFolder) {
  // Lexical, without NativePath: an address taken for a path is judged as
  // the text it is, and never raises. A NUL would end the path the system
  // receives before the part judged here.
  if (winPath.find('\0') != std::string_view::npos || winFolder.find('\0') != std::string_view::npos) return false;
  auto norm = [](std::string_view w) {
    std::string s = AnsiLowerCase(ToUtf8(w));
    for (char& c : s)
      if (c == '\\') c = '/';
#ifndef _WIN32
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) s.erase(0, 2);
    if (s.empty() || s[0] != '/') s.insert(s.begin(), '/');
#endif
    return fs::path(s).lexically_normal().generic_string();
  };
  std::string ps = norm(winPath);
  std::string fsd = norm(winFolder);
  // The closing separator makes the match end at a whole name: "/kurs2/a" is not inside "/kurs".
  // The folder itself, given without a trailing separator, does not count as inside either.
  if (!fsd.empty() && fsd.back() != '/') fsd += '/';
  return ps.size() >= fsd.size() && ps.compare(0, fsd.size(), fsd) == 0;
}

}  // namespace vx
