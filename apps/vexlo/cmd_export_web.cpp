// vexlo export-web ROOT OUT: writes the course at ROOT as a static site for
// practice in any browser. OUT/content/ gets every file of ROOT/content/
// (the pages as they stand, each with one script added to its head; never
// the pupils' folder users/, never what a link inside the course points
// at), OUT/vexlo/ the web player (vexlo-web-player.js: the module's script
// and the player's; vexlo-web.wasm), and OUT/index.htm leads to the course's
// start page. The right answers travel with the pages: such a site is for
// practice, not for graded work.
//
// The web player's files come from the source tree's web/player/ and the
// module from build-web/ (`make web`); VEXLO_WEB_DIR names another folder
// holding both.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "WebCourseName.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

const char kUsage[] = "КУРС ПАПКА";
const char kPlayerScript[] = "vexlo-web-player.js";

// The player's scripts in the order the single script holds them.
const char* const kPlayerParts[] = {"store.js", "player.js", "formula-box.js", "pupil.js", "loader.js"};

std::string U(const fs::path& p) { return vx::FromUtf8(p.string()); }

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EInOutError(vx::Cp("Не удаётся прочитать файл ") + U(file));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw EInOutError(vx::Cp("Не удаётся записать файл ") + U(file));
}

// Where the player's scripts and the module are.
struct TWebFiles {
  fs::path Scripts, Module;
};

TWebFiles FindWebFiles() {
  if (const char* dir = std::getenv("VEXLO_WEB_DIR"); dir && *dir) return {dir, dir};
  return {VEXLO_WEB_SCRIPTS, VEXLO_WEB_MODULE};
}

size_t FindNoCase(const std::string& text, const std::string& lowerWord, size_t from = 0) {
  const std::string lower = vx::AnsiLowerCase(text);
  return lower.find(lowerWord, from);
}

// The page with the loader's <script> in its head: after the <meta> that
// names the page's code page when the head has one (so that it stays near
// the start), else right after <head>; a page without a head gets it first.
std::string WithLoader(const std::string& page, const std::string& tag) {
  const size_t head = FindNoCase(page, "<head");
  size_t at = std::string::npos;
  if (head != std::string::npos) {
    const size_t headEnd = FindNoCase(page, "</head", head);
    const size_t charset = FindNoCase(page, "charset", head);
    at = charset != std::string::npos && charset < headEnd ? page.find('>', charset) : page.find('>', head);
  }
  if (at == std::string::npos) return tag + "\r\n" + page;
  return page.substr(0, at + 1) + "\r\n" + tag + page.substr(at + 1);
}

bool IsPage(const fs::path& p) {
  const std::string ext = vx::AnsiLowerCase(p.extension().string());
  return ext == ".htm" || ext == ".html";
}

// "../../" for a page two folders below content/: the way up to OUT/.
std::string WayUp(const fs::path& rel) {
  std::string up = "../";
  for (auto it = rel.begin(); it != rel.end(); ++it)
    if (std::next(it) != rel.end()) up += "../";
  return up;
}

int RunExportWeb(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    vx::PrintUsage("export-web", kUsage);
    return 2;
  }
  const fs::path root = fs::path(args[0]);
  const fs::path content = root / "content";
  const fs::path out = fs::path(args[1]);
  if (!fs::is_directory(content))
    throw EVexloError(vx::Cp("Папка ") + U(root) + vx::Cp(" — не курс: в ней нет папки content."));
  std::error_code ec;
  const fs::path rootReal = fs::weakly_canonical(root, ec);
  const fs::path outReal = fs::weakly_canonical(out, ec);
  // Neither inside the other: the export never writes into the course.
  auto inside = [](fs::path p, const fs::path& folder) {
    for (; !p.empty(); p = p.parent_path()) {
      if (p == folder) return true;
      if (p == p.parent_path()) break;
    }
    return false;
  };
  if (inside(outReal, rootReal) || inside(rootReal, outReal))
    throw EVexloError(vx::Cp("Папка для сайта и курс не должны лежать одна в другой: ") + U(out));
  if (fs::exists(out) && !fs::is_empty(out) && !fs::exists(out / "vexlo" / kPlayerScript))
    throw EVexloError(vx::Cp("Папка ") + U(out) +
                          vx::Cp(" не пуста и не похожа на выгруженный курс: выберите пустую папку."));

  const TWebFiles web = FindWebFiles();
  const fs::path moduleScript = web.Module / "vexlo-web.js", moduleWasm = web.Module / "vexlo-web.wasm";
  if (!fs::exists(moduleScript) || !fs::exists(moduleWasm))
    throw EVexloError(vx::Cp("Нет модуля проигрывателя для браузера (") + U(moduleWasm) +
                          vx::Cp("): соберите его командой make web."));
  std::string player = ReadWhole(moduleScript);
  for (const char* part : kPlayerParts) player += "\n" + ReadWhole(web.Scripts / part);

  fs::create_directories(out / "vexlo");
  WriteWhole(out / "vexlo" / kPlayerScript, player);
  fs::copy_file(moduleWasm, out / "vexlo" / "vexlo-web.wasm", fs::copy_options::overwrite_existing);

  const std::string course = vx::WebCourseName(root);
  int pages = 0, files = 0;
  // Only regular files and folders of the course itself: a link is not
  // followed (it may lead out of the course).
  for (auto it = fs::recursive_directory_iterator(content); it != fs::recursive_directory_iterator(); ++it) {
    const fs::directory_entry& entry = *it;
    const fs::path rel = fs::relative(entry.path(), content);
    if (entry.is_symlink()) {
      if (entry.is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (entry.is_directory()) {
      fs::create_directories(out / "content" / rel);
      continue;
    }
    if (!entry.is_regular_file()) continue;
    const fs::path target = out / "content" / rel;
    fs::create_directories(target.parent_path());
    if (IsPage(rel)) {
      const std::string tag = "<script src=\"" + WayUp(rel) + "vexlo/" + kPlayerScript + "\" data-course=\"" +
                              course + "\"></script>";
      WriteWhole(target, WithLoader(ReadWhole(entry.path()), tag));
      ++pages;
    } else {
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
      ++files;
    }
  }
  WriteWhole(out / "index.htm",
             "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">"
             "<meta http-equiv=\"refresh\" content=\"0; url=content/index.htm\"></head>\r\n"
             "<body><a href=\"content/index.htm\">content/index.htm</a></body></html>\r\n");
  std::printf("%s\n", vx::ToUtf8(vx::Cp("Курс выгружен для браузера: ") + U(out) + vx::Cp(" (страниц: ") +
                                 std::to_string(pages) + vx::Cp(", других файлов: ") + std::to_string(files) + ")")
                          .c_str());
  return 0;
}

const vx::TCommandRegistration reg{"export-web", kUsage,
                                  "выгружает курс для браузера: страницы как есть и проигрыватель для браузера, "
                                  "без папок учеников (правильные ответы едут вместе со страницами: "
                                  "это для тренировки, а не для оценки)",
                                  vx::TCommandGroup::Teachers, &RunExportWeb};

}  // namespace
