// vexlo import-results ROOT FILE...: merges the work a pupil did at home in
// a course exported for the browser (the file its «Сохранить для учителя»
// downloads) into his folder ROOT/users/NAME/, so that the journal shows it.
// A pupil made the file: his name is checked as any pupil's name, each
// page's answers are graded again against the course's right answers and
// only the codes so graded are stored (results.txt's rules for a store that
// is not forced: a stored 2 stays); his answers become his answer files;
// the history's lines of the pages graded are appended with the source
// "home", the last one of each page with the code graded, and a line
// already there is not added again. A damaged file, a file of another
// course and anything that does not check is refused with a Russian
// message, and then nothing of that file is written: every file is read and
// graded before the first write.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Commands.h"
#include "WebCourseName.h"
#include "answers/Answers.h"
#include "browser/CourseTree.h"
#include "common/model/MyLib.h"
#include "common/model/PageSite.h"
#include "common/model/ResultHistory.h"
#include "common/model/ResultStore.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

const char kUsage[] = "КУРС ФАЙЛ ...";
const char kFormat[] = "vexlo-home-work";

// A page of the pupil's file, graded.
struct THomePage {
  std::string Key;      // algebra\equations\roots
  std::string Address;  // the page's file: address
  std::string Answer;   // his answer text
  std::uint8_t Code = 0;
  bool HasRightAnswers = false;
  bool Ordered = false;
  std::vector<std::string> History;  // his lines of the page, as they will be appended
};

struct THomeWork {
  std::string Pupil;
  std::vector<THomePage> Pages;
};

// Now in UTC as the history writes it ("2026-03-05T09:41:07Z").
std::string CurrentUtcTime() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

[[noreturn]] void Refuse(const std::string& file, const std::string& why) {
  throw EVexloError(vx::Cp("Файл ") + vx::FromUtf8(file) + vx::Cp(" не принят: ") + vx::Cp(why));
}

std::string Str(const QJsonValue& v) { return vx::FromUtf8(v.toString().toStdString()); }

// A page's key from the file: SECTION\TOPIC\PAGE of plain names, a page of the course.
std::string PageOfKey(const std::string& file, const fs::path& root, const std::string& key) {
  const std::vector<std::string> parts = [&] {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= key.size(); ++i)
      if (i == key.size() || key[i] == '\\') {
        out.push_back(key.substr(start, i - start));
        start = i + 1;
      }
    return out;
  }();
  bool plain = parts.size() == 3;
  for (const std::string& p : parts) plain = plain && vx::IsPlainName(p) && p.find_first_of("/:") == std::string::npos;
  for (unsigned char c : key) plain = plain && c >= ' ';
  if (!plain) Refuse(file, "в нём страница с недопустимым именем «" + vx::ToUtf8(vx::Printable(key)) + "».");
  fs::path native = root / "content";
  for (const std::string& p : parts) native /= fs::path(vx::ToUtf8(p));
  native += ".htm";
  const std::string page = vx::FromUtf8(vx::PageAddress(native.string()));
  if (!vx::FileExists(vx::TPageAddress::Read(page).CoursePath()))
    Refuse(file, "в нём страница «" + vx::ToUtf8(key) + "», которой в курсе нет.");
  return page;
}

// One history line of the file, checked: TIME<TAB>KEY<TAB>CODE<TAB>SOURCE.
bool HistoryLine(const std::string& line, std::string& time, std::string& key, int& code) {
  static const std::regex kLine(R"(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)\t([^\t]+)\t([012])\t[a-z]+$)");
  std::smatch m;
  if (!std::regex_match(line, m, kLine)) return false;
  time = m[1];
  key = m[2];
  code = m[3].str()[0] - '0';
  return true;
}

THomeWork ReadHomeWork(const fs::path& root, const std::string& file) {
  QFile in(QString::fromStdString(file));
  if (!in.open(QIODevice::ReadOnly)) Refuse(file, "его не удаётся прочитать.");
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) Refuse(file, "он повреждён.");
  const QJsonObject o = doc.object();
  if (o.value("format").toString() != kFormat || o.value("version").toInt() != 1)
    Refuse(file, "это не файл работы ученика из курса для браузера.");
  if (Str(o.value("course")) != vx::FromUtf8(vx::WebCourseName(root)))
    Refuse(file, "он сделан в другом курсе («" + o.value("course").toString().toStdString() + "»).");
  if (!o.value("history").isArray() || !o.value("answers").isArray() || !o.value("pupil").isString())
    Refuse(file, "он повреждён.");

  THomeWork work;
  work.Pupil = vx::Trim(Str(o.value("pupil")));
  const std::string why = vx::PupilNameProblem(vx::ToUtf8(work.Pupil));
  if (!why.empty())
    Refuse(file, "недопустимое имя ученика «" + vx::ToUtf8(vx::Printable(work.Pupil)) + "»: " + why + ".");
  vx::CheckUserId(work.Pupil);

  std::map<std::string, size_t> byKey;  // lower-case key -> page
  for (const QJsonValue& a : o.value("answers").toArray()) {
    const QJsonObject answer = a.toObject();
    const int variant = answer.value("variant").toInt(-1);
    if (!answer.value("key").isString() || !answer.value("text").isString() || variant < 0 || variant > 255)
      Refuse(file, "он повреждён.");
    THomePage page;
    const std::string path = PageOfKey(file, root, Str(answer.value("key")));
    page.Answer = Str(answer.value("text"));
    if (page.Answer.find('\0') != std::string::npos) Refuse(file, "он повреждён.");
    const vx::TUserPaths paths = vx::CheckedUserPaths(vx::TPageAddress::Read(path), work.Pupil);
    page.Key = paths.RelName;
    page.Address = path;
    const std::string ordered = paths.PageFilesDir + vx::OrderedAnswersName(static_cast<std::uint8_t>(variant));
    const std::string unordered = paths.PageFilesDir + vx::UnorderedAnswersName(static_cast<std::uint8_t>(variant));
    vx::Randomize();
    const vx::TAnswersGrade g = vx::GradeAnswers(page.Answer, ordered, unordered);
    page.Code = g.Code;
    page.HasRightAnswers = g.Ordered || g.Unordered;
    page.Ordered = g.Ordered;
    if (!byKey.emplace(vx::AnsiLowerCase(page.Key), work.Pages.size()).second)
      Refuse(file, "в нём дважды ответы страницы «" + vx::ToUtf8(page.Key) + "».");
    work.Pages.push_back(page);
  }
  for (const QJsonValue& h : o.value("history").toArray()) {
    std::string time, key;
    int code = 0;
    if (!h.isString() || !HistoryLine(Str(h), time, key, code)) Refuse(file, "он повреждён.");
    // Only the attempts of the pages graded here: the rest is his word alone.
    const auto it = byKey.find(vx::AnsiLowerCase(key));
    if (it == byKey.end()) continue;
    THomePage& page = work.Pages[it->second];
    page.History.push_back(time + "\t" + page.Key + "\t" + std::to_string(code) + "\thome");
  }
  for (THomePage& page : work.Pages) {
    // The last attempt is the one graded here, with its code.
    std::string last = page.History.empty() ? vx::FromUtf8(CurrentUtcTime()) : page.History.back().substr(0, 20);
    if (!page.History.empty()) page.History.pop_back();
    page.History.push_back(last + "\t" + page.Key + "\t" + std::to_string(page.Code) + "\thome");
  }
  return work;
}

// The pupil's results file with the graded codes stored as a store that is
// not forced stores them: a new page's code is added, a stored one is
// replaced only by a higher one. Raises EConvertError for a stored code
// that is not a number, as such a store does.
std::vector<std::string> MergedResults(const std::string& userRoot, const THomeWork& work) {
  std::vector<std::string> lines = vx::ReadResults(userRoot);
  for (const THomePage& page : work.Pages) {
    bool found = false;
    for (std::string& line : lines) {
      if (line.find('=') == std::string::npos || !vx::SameText(vx::NamePart(line), page.Key)) continue;
      found = true;
      long long stored = 0;
      if (!vx::TryParseInt(vx::ValuePart(line), stored))
        throw EConvertError(vx::Cp("В файле результатов ученика у страницы ") + page.Key +
                                vx::Cp(" записано не число: ") + vx::Printable(vx::ValuePart(line)));
      if (stored < page.Code) line = page.Key + "=" + std::to_string(page.Code);
      break;
    }
    if (!found) lines.push_back(page.Key + "=" + std::to_string(page.Code));
  }
  return lines;
}

void StoreHomeWork(const THomeWork& work) {
  if (work.Pages.empty()) return;  // nothing graded, nothing to keep
  const vx::TUserPaths first = vx::CheckedUserPaths(vx::TPageAddress::Read(work.Pages.front().Address), work.Pupil);
  const std::string& userRoot = first.UserRoot;
  vx::RefuseLinks(userRoot, vx::LinkFreeFolder(first));
  vx::ForceDirectories(userRoot);
  vx::TPupilLock lock(userRoot);
  const std::string historyFile = userRoot + vx::kHistoryFileName;
  vx::RefuseLinks(historyFile, userRoot);
  const std::vector<std::string> had = vx::FileExists(historyFile) ? vx::ReadLines(historyFile) : std::vector<std::string>{};
  std::string added;
  for (const THomePage& page : work.Pages)
    for (const std::string& line : page.History)
      if (std::find(had.begin(), had.end(), line) == had.end() && added.find(line + "\r\n") == std::string::npos)
        added += line + "\r\n";
  const std::vector<std::string> results = MergedResults(userRoot, work);

  for (const THomePage& page : work.Pages) {
    if (!page.HasRightAnswers) continue;
    const vx::TUserPaths paths = vx::CheckedUserPaths(vx::TPageAddress::Read(page.Address), work.Pupil);
    const std::string linkFree = vx::LinkFreeFolder(paths);
    const std::string file = paths.UserFilesDir + (page.Ordered ? vx::OrderedAnswersName(0) : vx::UnorderedAnswersName(0));
    vx::RefuseLinks(paths.UserFilesDir, linkFree);
    vx::ForceDirectories(paths.UserFilesDir);
    vx::RefuseLinks(file, linkFree);
    vx::WriteFileAtomic(file, page.Answer + "\r\n");
  }
  vx::WriteFileAtomic(userRoot + vx::kResultsFileName, vx::JoinLines(results));
  if (!added.empty()) {
    std::ofstream out(vx::NativePath(historyFile), std::ios::binary | std::ios::app);
    out << added;
    out.close();
    if (!out) throw EInOutError(vx::Cp("Не удаётся дописать файл ") + historyFile);
  }
}

int RunImportResults(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    vx::PrintUsage("import-results", kUsage);
    return 2;
  }
  const fs::path root = fs::path(args[0]);
  if (!fs::is_directory(root / "content"))
    throw EVexloError(vx::Cp("Папка ") + vx::FromUtf8(args[0]) + vx::Cp(" — не курс: в ней нет папки content."));
  std::vector<THomeWork> works;
  for (size_t i = 1; i < args.size(); ++i) works.push_back(ReadHomeWork(root, args[i]));
  for (size_t i = 0; i < works.size(); ++i) {
    StoreHomeWork(works[i]);
    std::printf("%s\n", vx::ToUtf8(vx::Cp("Принята работа ученика ") + works[i].Pupil + vx::Cp(" (страниц: ") +
                                   std::to_string(works[i].Pages.size()) + "): " + vx::FromUtf8(args[i + 1]))
                            .c_str());
  }
  return 0;
}

const vx::TCommandRegistration reg{"import-results", kUsage,
                                  "принимает работу ученика, сделанную дома в курсе для браузера (файл кнопки "
                                  "«Сохранить для учителя»): ответы проверяются заново, результаты и попытки "
                                  "записываются в папку ученика",
                                  vx::TCommandGroup::Teachers, &RunImportResults};

}  // namespace
