// vexlo new-page ROOT/content/SECTION/TOPIC/NAME --type TYPE [--title T]:
// writes a new exercise page in the sample course's style, so that an author
// starts from a page that works instead of writing one by hand:
//   NAME.htm     the title, a task text to fill in, the player element, the
//                buttons and the course's player.js;
//   NAME.files/  an empty exercise of the type (geo, spa, ezk, tng, swf,
//                htm), or for a page of typed answers ("answers") ra.1 with
//                one line to fill in;
// and, where they are missing, the topic's and the section's index.htm and
// the course's player.js and course.css. Nothing that exists is written
// over: a page that is there already is refused, and a failure halfway
// takes back what this run wrote.
#include <QFile>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "common/model/CourseScan.h"
#include "common/model/PageSite.h"
#include "control/abi/ControlClassId.h"
#include "geometry/model/GeoFile.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Html.h"
#include "platform/Text.h"
#include "polygons/model/TngFile.h"
#include "space/form/CnsEzk.h"
#include "space/model/Scene.h"

namespace {

namespace fs = std::filesystem;

const char kUsage[] = "КОРЕНЬ_КУРСА/ПАПКА_СОДЕРЖАНИЯ/РАЗДЕЛ/ТЕМА/ИМЯ --type ТИП [--title НАЗВАНИЕ]";

// The types of page, by the exercise's extension and by a Russian word.
struct TPageType {
  const char* Type;
  const char* Word;
};
constexpr TPageType kTypes[] = {{"geo", "плоскость"},      {"spa", "тела"},       {"ezk", "каркас"},
                                {"tng", "многоугольники"}, {"swf", "анимация"},   {"htm", "таблица"},
                                {"answers", "ответы"}};

// Thrown with a message for the author (UTF-8).
struct ENewPage {
  std::string Message;
};

// The template rods of a frameworks exercise: six from the origin along the
// axes, the first solid (the rod the pupil starts from), turned a little so
// that the rods along z show. The form offers new rods along them.
std::string EmptyFramework() {
  constexpr float kLength = 60;
  using vx::space::TfmCnsEzk;
  vx::space::TSpaceScene scene;
  const vx::space::TPoint3D dirs[] = {{kLength, 0, 0}, {-kLength, 0, 0}, {0, kLength, 0},
                                      {0, -kLength, 0}, {0, 0, kLength}, {0, 0, -kLength}};
  for (int i = 0; i < 6; ++i) {
    auto* rod = scene.AddCilinder(TfmCnsEzk::kRodColor, {0, 0, 0}, dirs[i], float(TfmCnsEzk::kRodRadius));
    rod->P2 = dirs[i];
    rod->Transparent = i > 0;
    rod->Opacity = 0.1f;
  }
  scene.RotateAllY(0.4);
  scene.RotateAllX(-0.3);
  return scene.SaveToText();
}

// A movie that shows an empty white stage of the player's size and does
// nothing: the place of the author's own movie.
std::string EmptyMovie() {
  static const unsigned char bytes[] = {0x46, 0x57, 0x53, 0x08, 0x1E, 0x00, 0x00, 0x00, 0x80, 0x00,
                                        0x02, 0x1A, 0xC0, 0x00, 0x01, 0x78, 0x40, 0x00, 0x0C, 0x01,
                                        0x00, 0x43, 0x02, 0xFF, 0xFF, 0xFF, 0x40, 0x00, 0x00, 0x00};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A spreadsheet saved as a web page, with an empty table to fill in.
std::string EmptySheet(const std::string& titleHtml) {
  std::string rows;
  for (int r = 0; r < 4; ++r) rows += "<tr><td></td><td></td><td></td></tr>\n";
  return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + titleHtml +
         "</title>\n<style>table { border-collapse: collapse; } td { border: 1px solid #999; width: 120px; "
         "height: 22px; }</style>\n</head>\n<body>\n<table>\n" + rows + "</table>\n</body>\n</html>\n";
}

std::string HtmlText(const std::string& utf8) { return vx::HtmlEscaped(utf8); }

std::string PageHead(const std::string& titleHtml, const std::string& css, const std::string& extra) {
  return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + titleHtml +
         "</title>\n" + extra + "<link rel=\"stylesheet\" href=\"" + css + "\">\n</head>\n<body>\n<h1>" + titleHtml +
         "</h1>\n";
}

// A section's or a topic's own page: its title names it in the contents.
std::string IndexPage(const std::string& titleHtml, const std::string& css, const char* what) {
  return PageHead(titleHtml, css,
                  std::string("<!-- A ") + what +
                      "'s own page: its title names it in the course browser's contents. -->\n") +
         "<p class=\"task\">Напишите здесь, о чём " + (std::string(what) == "section" ? "этот раздел" : "эта тема") +
         ".</p>\n</body>\n</html>\n";
}

std::string PlayerObject(int width, int height) {
  return "<object id=\"Vexlo\" classid=\"clsid:" + std::string(vx::kVexloXClassId) + "\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"></object>\n";
}

// The page's options for exercisePage (player.js), by type.
std::string ExerciseOptions(const std::string& type) {
  if (type == "geo") return "";
  if (type == "swf")
    return "{buttons: [\"check\"],\n                texts: [\"Анимация проверяет работу: её ответ появится в окне "
           "упражнения.\", \"Верно!\", \"Есть ошибки.\"]}";
  if (type == "htm")
    return "{buttons: [\"check\"], texts: [\"Таблицу проверять не нужно.\", \"Верно!\", \"Есть ошибки.\"]}";
  return "{buttons: [\"check\", \"save\"], texts: [\"Работа сохранена.\", \"Верно!\", \"Есть ошибки.\"]}";
}

std::string ExercisePage(const std::string& titleHtml, const std::string& name, const std::string& type) {
  const std::string exercise = name + "." + type;
  return PageHead(titleHtml, "../../course.css",
                  "<!-- The exercise this page loads, a file in " + name +
                      ".files/ (player.js loads it; vexlo demo lists it). -->\n<meta name=\"vexlo-exercise\" "
                      "content=\"" + exercise + "\">\n") +
         "<p id=\"task\">Напишите здесь задание для ученика.</p>\n\n"
         "<!-- The player control, created by its class identifier. -->\n" +
         PlayerObject(862, 602) +
         "\n<p id=\"buttons\"></p>\n\n<script src=\"../../player.js\"></script>\n<script>\n"
         "  // The player loads " + exercise + " from " + name + ".files/, or the pupil's saved work.\n"
         "  exercisePage(" + ExerciseOptions(type) + ");\n</script>\n</body>\n</html>\n";
}

std::string AnswersPage(const std::string& titleHtml, const std::string& name) {
  return PageHead(titleHtml, "../../course.css", "") +
         "\n<div class=\"task\">1. Напишите здесь вопрос. &nbsp; x = <input id=\"x\"></div>\n\n"
         "<!-- The player control, created by its class identifier; here it only grades. -->\n" +
         PlayerObject(1, 1) +
         "\n<p id=\"buttons\"></p>\n\n<script src=\"../../player.js\"></script>\n<script>\n"
         "  // Lines NAME=VALUE in the order of " + name + ".files/ra.1, one for each box\n"
         "  // (a formula as typedFormula(\"x\") makes it: compared as a formula).\n"
         "  function answerText() {\n    return \"x=\" + answerValue(\"x\");\n  }\n\n"
         "  function check() {\n"
         "    var errors = Vexlo.CheckAnswers(answerText(), pageAddress(), userId());\n"
         "    document.getElementById(\"result\").innerText =\n"
         "      errors == 0 ? \"Верно!\" : \"Неверных ответов: \" + errors + \".\";\n"
         "    markWrongAnswers();\n  }\n\n"
         "  // The pupil's last answers come back into the boxes.\n"
         "  function restore() {\n"
         "    var lines = Vexlo.Answers(pageAddress(), userId()).split(\"\\r\\n\");\n"
         "    for (var i = 0; i < lines.length; i++) {\n"
         "      var eq = lines[i].indexOf(\"=\");\n"
         "      var box = eq > 0 ? document.getElementById(lines[i].substring(0, eq)) : null;\n"
         "      if (box) box.value = boxText(lines[i].substring(eq + 1));\n    }\n  }\n\n"
         "  answersPage(check, restore);\n</script>\n</body>\n</html>\n";
}

// The empty exercise of the type, in the player's own file format.
std::string EmptyExercise(const std::string& type, const std::string& titleHtml) {
  if (type == "geo") return vx::geo::SaveToText(vx::geo::TGeoDocument());
  if (type == "spa") return vx::space::TSpaceScene().SaveToText();
  if (type == "ezk") return EmptyFramework();
  if (type == "tng") return vx::tng::WriteTngText(vx::tng::TTngDoc());
  if (type == "swf") return EmptyMovie();
  return EmptySheet(titleHtml);
}

std::string Resource(const char* name) {
  QFile f(QString(":/course/") + name);
  if (!f.open(QIODevice::ReadOnly)) throw ENewPage{std::string("нет файла ") + name + " в программе"};
  return f.readAll().toStdString();
}

// Writes the files of one run; a failure takes back what it wrote.
class TWriter {
 public:
  ~TWriter() {
    if (Done) return;
    std::error_code ec;
    for (auto it = Made.rbegin(); it != Made.rend(); ++it) fs::remove(*it, ec);
  }
  void Folder(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return;
    if (dir.has_parent_path()) Folder(dir.parent_path());
    if (!fs::create_directory(dir, ec) && !fs::is_directory(dir))
      throw ENewPage{"не удаётся создать папку " + dir.string() + ": " + ec.message()};
    Made.push_back(dir);
  }
  // Writes a new file; false, writing nothing, when it exists.
  bool File(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec))) return false;
    Folder(file.parent_path());
    Made.push_back(file);
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) throw ENewPage{"не удаётся записать файл " + file.string()};
    std::printf("записано: %s\n", file.string().c_str());
    return true;
  }
  bool Done = false;

 private:
  std::vector<fs::path> Made;
};

// A folder entry whose name is `name`, letter case aside (the course logic
// finds files so).
bool ExistsNoCase(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return false;
  const std::string lower = vx::AnsiLowerCase(vx::FromUtf8(name));
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (vx::AnsiLowerCase(vx::FromUtf8(e.path().filename().string())) == lower) return true;
  return false;
}

void NewPage(const std::string& pathArg, const std::string& type, const std::string& titleArg) {
  fs::path page = fs::absolute(fs::path(pathArg)).lexically_normal();
  if (!page.has_filename()) page = page.parent_path();
  if (vx::AnsiLowerCase(page.extension().string()) == ".htm") page.replace_extension();
  const fs::path topicDir = page.parent_path(), sectionDir = topicDir.parent_path(),
                 contentDir = sectionDir.parent_path();
  const std::string name = page.filename().string(), topic = topicDir.filename().string(),
                    section = sectionDir.filename().string();
  if (vx::AnsiLowerCase(contentDir.filename().string()) != "content")
    throw ENewPage{"страница курса лежит в папке КОРЕНЬ_КУРСА/content/РАЗДЕЛ/ТЕМА/: в пути " + page.string() +
                   " нет папки content тремя уровнями выше"};
  for (const std::string& part : {section, topic, name})
    if (!vx::IsPlainCourseName(part))
      throw ENewPage{"«" + part + "»: в именах раздела, темы и страницы — только буквы, цифры, «-» и «_»"};
  if (vx::AnsiLowerCase(name) == "index")
    throw ENewPage{"index.htm — страница самой темы; выберите странице другое имя"};
  if (ExistsNoCase(topicDir, name + ".htm") || ExistsNoCase(topicDir, name + ".files"))
    throw ENewPage{"страница " + name + " уже есть в теме " + topicDir.string() + ": ничего не записано"};

  const std::string title = HtmlText(titleArg.empty() ? name : titleArg);
  TWriter w;
  w.Folder(topicDir);
  for (const char* shared : {"player.js", "course.css"})
    if (!ExistsNoCase(contentDir, shared)) w.File(contentDir / shared, Resource(shared));
  if (!ExistsNoCase(sectionDir, "index.htm"))
    w.File(sectionDir / "index.htm", IndexPage(HtmlText(section), "../course.css", "section"));
  if (!ExistsNoCase(topicDir, "index.htm"))
    w.File(topicDir / "index.htm", IndexPage(HtmlText(topic), "../../course.css", "topic"));
  const fs::path files = topicDir / (name + ".files");
  if (type == "answers") {
    w.File(files / "ra.1", "x=\r\n");
    w.File(topicDir / (name + ".htm"), AnswersPage(title, name));
    std::printf("Допишите правильный ответ в %s (строка x=ОТВЕТ).\n", (files / "ra.1").string().c_str());
  } else {
    w.File(files / (name + "." + type), EmptyExercise(type, title));
    w.File(topicDir / (name + ".htm"), ExercisePage(title, name, type));
  }
  // The player's own checks of a page's place, as it will open it: a page
  // it would refuse is taken back.
  vx::CheckedUserPaths(vx::CommandPage((topicDir / (name + ".htm")).string()), "");
  w.Done = true;
}

int RunNewPage(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string type, title;
  const bool typed = vx::TakeOption(args, "--type", type);
  vx::TakeOption(args, "--title", title);
  std::string chosen;
  for (const TPageType& t : kTypes)
    if (vx::AnsiLowerCase(vx::FromUtf8(type)) == vx::FromUtf8(t.Type) ||
        vx::AnsiLowerCase(vx::FromUtf8(type)) == vx::FromUtf8(t.Word))
      chosen = t.Type;
  const bool known = !chosen.empty();
  if (args.size() != 1 || !typed || !known) {
    vx::PrintUsage("new-page", kUsage);
    return 2;
  }
  try {
    NewPage(args[0], chosen, vx::Trim(title));
    return 0;
  } catch (const ENewPage& e) {
    std::fprintf(stderr, "vexlo new-page: %s\n", e.Message.c_str());
  }
  return 1;
}

const vx::TCommandRegistration reg{
    "new-page", kUsage,
    "пишет новую страницу с упражнением в духе примера курса: заголовок, задание, которое остаётся дописать, "
    "проигрыватель, кнопки и общий сценарий курса; рядом — папку страницы с пустым упражнением (для страницы с "
    "ответами — файл правильных ответов с одной строкой), а где их нет — страницы раздела и темы; ТИП — "
    "плоскость, тела, каркас, многоугольники, анимация, таблица или ответы (или расширение файла упражнения); "
    "существующую страницу не трогает",
    vx::TCommandGroup::Authors, &RunNewPage};

}  // namespace
