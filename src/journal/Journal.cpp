// Reading a course's journal from its folder.
#include "journal/Journal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "answers/Answers.h"
#include "common/model/CourseScan.h"
#include "common/model/MyLib.h"
#include "common/model/ResultHistory.h"
#include "common/model/ResultStore.h"
#include "journal/Marks.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TempDir.h"
#include "platform/Text.h"

namespace vx {
namespace {

// The name of a sub-folder of `dir` matching `name` letter case aside, "" none.
std::string FindFolder(const std::string& dir, const std::string& name) {
  for (const TFolderEntry& e : ListFolder(ResolvePath(dir)))
    if (e.Dir && SameText(e.Name, name)) return e.Name;
  return {};
}

// A right-answer file name: ra.1, ra.0, ra-N.1, ra-N.0 (N 1 to 255).
// Returns 0 for none, 1 for the first variant's, 2 for a numbered variant's.
int RightAnswersKind(const std::string& nameIn) {
  const std::string name = AnsiLowerCase(nameIn);
  if (name == "ra.1" || name == "ra.0") return 1;
  if (name.size() < 6 || name.compare(0, 3, "ra-") != 0) return 0;
  const size_t dot = name.size() - 2;
  if (name[dot] != '.' || (name[dot + 1] != '0' && name[dot + 1] != '1')) return 0;
  long long n = 0;
  const std::string digits = name.substr(3, dot - 3);
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos ||
      !TryParseInt(digits, n) || n < 1 || n > 255)
    return 0;
  return 2;
}

// A page's folder in a pupil's folder, relative to his folder, lower case,
// without the trailing "\\": sec\\top\\page.files.
std::string PupilFolderPart(const TUserPaths& paths) {
  std::string rel = AnsiLowerCase(paths.UserFilesDir.substr(std::min(paths.UserRoot.size(), paths.UserFilesDir.size())));
  while (!rel.empty() && rel.back() == '\\') rel.pop_back();
  return rel;
}

// The course's pages as the course scan lists them, with what marks each
// as an exercise or answers page. Right answers that cannot be read are
// reported in `problems`.
std::vector<TJournalPage> ReadPages(const std::string& contentDir, const std::string& root,
                                    const std::string& section, std::vector<std::string>& problems) {
  std::vector<TJournalPage> pages;
  for (const TScannedSection& sec : ScanCourse(ResolvePath(root), section).Sections) {
    for (const TScannedTopic& top : sec.Topics) {
      for (const TScannedPage& file : top.Pages) {
        TJournalPage page;
        page.Section = sec.Name;
        page.Topic = top.Name;
        page.SectionTitle = sec.Title;
        page.TopicTitle = top.Title;
        page.Path = contentDir + "\\" + sec.Name + "\\" + top.Name + "\\" + file.Name;
        const TUserPaths paths = GetUserPaths(page.Path, "");
        page.Key = paths.RelName;
        page.FilesDir = PupilFolderPart(GetUserPaths(page.Path, "-"));
        page.Title = file.Title;
        page.Exercise = file.Head.Exercise;
        for (const TFolderEntry& ra : ListFolder(ResolvePath(paths.PageFilesDir))) {
          const int kind = ra.File ? RightAnswersKind(ra.Name) : 0;
          page.Answers = page.Answers || kind != 0;
          page.Variants = page.Variants || kind == 2;
        }
        try {
          if (page.Answers) page.RightAnswers = PageRightAnswers(TPageAddress::OfPath(page.Path), 0);
        } catch (const EVexloError& e) {
          problems.push_back(Cp("Правильные ответы страницы ") + page.Key + Cp(" не читаются: ") + e.what());
        }
        pages.push_back(std::move(page));
      }
    }
  }
  return pages;
}

// The pupil's results file, checked line by line. Lines out of format are
// reported; the lines that can be read still count.
std::vector<std::string> ReadPupilResults(const std::string& userRoot, std::vector<std::string>& problems) {
  std::error_code ec;
  const fs::path native = ResolvePath(userRoot + kResultsFileName);
  const std::string shown = FromNativePath(native);
  if (fs::exists(native, ec) && !fs::is_regular_file(native, ec)) {
    problems.push_back(Cp("Файл результатов ") + shown + Cp(" не читается: это не файл."));
    return {};
  }
  std::vector<std::string> lines;
  try {
    lines = ReadResults(userRoot);
  } catch (const EVexloError& e) {
    problems.push_back(Cp("Файл результатов ") + shown + Cp(" не читается: ") + e.what());
    return {};
  }
  int bad = 0;
  std::string first;
  std::unordered_set<std::string> keys;
  keys.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    std::string why;
    long long code = 0;
    if (eq == std::string::npos || Trim(line.substr(0, eq)).empty()) {
      why = Cp("не «страница=код»");
    } else {
      const std::string key = AnsiLowerCase(line.substr(0, eq));
      if (!keys.insert(key).second) why = Cp("страница записана второй раз");
      if (why.empty() && (!TryParseInt(line.substr(eq + 1), code) || code < 0 || code > 2))
        why = Cp("код не 0, 1 или 2");
    }
    if (why.empty()) continue;
    if (bad++ == 0) {
      std::string shownLine = line.size() > 60 ? line.substr(0, 60) + "..." : line;
      for (char& c : shownLine)
        if (static_cast<unsigned char>(c) < ' ') c = '?';
      first = Cp("строка ") + std::to_string(i + 1) + " " + Quote(shownLine) + ": " + why;
    }
  }
  if (bad > 0)
    problems.push_back(Cp("Файл результатов ") + shown + Cp(" испорчен: строк не по формату — ") +
                       std::to_string(bad) + Cp(" (первая: ") + first + Cp("). Остальные строки учтены."));
  return lines;
}

// A pupil's results by page key (lower case): the value of the first line
// of each key, as the results file is read for one page.
using TResultIndex = std::unordered_map<std::string, std::string>;

TResultIndex IndexResults(const std::vector<std::string>& results) {
  TResultIndex index;
  index.reserve(results.size());
  for (const std::string& line : results) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) index.try_emplace(AnsiLowerCase(std::string_view(line).substr(0, eq)), line.substr(eq + 1));
  }
  return index;
}

TJournalCell CellOf(const TResultIndex& results, const std::string& key) {
  TJournalCell cell;
  const auto found = results.find(AnsiLowerCase(key));
  if (found == results.end()) return cell;
  cell.Stored = found->second;
  long long code = -1;
  if (!TryParseInt(cell.Stored, code)) code = -1;
  cell.Mark = code == 0 ? TMark::Nothing : code == 1 ? TMark::Right : code == 2 ? TMark::Errors : TMark::Unknown;
  return cell;
}

// What a walk through the pupil's folder finds: the newest change among his
// files (results file, saved work, answers), seconds since 1970 (0 when he
// has none), his page folders that hold any file and those that hold an
// answer file (relative, lower case, "\" separated: sec\top\page.files).
// The walk never enters a linked folder.
struct TAnswerFile {
  fs::path File;      // the file the page's Answers reads: ra.1, else ra.0
  bool Link = false;  // one of the two is a link: read the checked way, which refuses it
  int Rank = -1;      // ra.1 before ra.0; then a path all in lower case (what a look-up takes first)
};

struct TPupilFiles {
  std::int64_t Latest = 0;
  std::unordered_map<std::string, TAnswerFile> AnswerDirs;
  std::unordered_set<std::string> WorkDirs;
};

TPupilFiles WalkPupil(const std::string& userRoot) {
  TPupilFiles out;
  fs::path base = ResolvePath(userRoot);
  if (base.filename().empty()) base = base.parent_path();
  const size_t baseLen = base.generic_string().size();
  const std::string ordered = OrderedAnswersName(0), unordered = UnorderedAnswersName(0);
  std::error_code ec;
  fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    const auto when = it->last_write_time(ec2);
    if (ec2) continue;
    const auto sys = std::chrono::file_clock::to_sys(when);
    out.Latest = std::max<std::int64_t>(
        out.Latest, std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count());
    // The folder relative to his and the file name, cut from the path as the
    // walk made it (base, "/", folders, "/", name): no path parsing per file.
    const std::string full = it->path().generic_string();
    const size_t slash = full.rfind('/');
    const size_t from = std::min(baseLen + 1, slash);
    const std::string rel = slash > baseLen ? FromUtf8(std::string_view(full).substr(from, slash - from)) : ".";
    const std::string dir = ReplaceAll(AnsiLowerCase(rel), "/", "\\");
    out.WorkDirs.insert(dir);
    const std::string fileName = FromUtf8(std::string_view(full).substr(slash + 1));
    const std::string name = AnsiLowerCase(fileName);
    if (name != ordered && name != unordered) continue;
    TAnswerFile& answer = out.AnswerDirs[dir];
    answer.Link = answer.Link || it->is_symlink(ec2);
    const int rank = (name == ordered ? 2 : 0) + (AnsiLowerCase(rel) == rel && fileName == name ? 1 : 0);
    if (rank > answer.Rank) {
      answer.File = it->path();
      answer.Rank = rank;
    }
  }
  return out;
}

// True when the pupil's own folder is read without further checks per page:
// his name is a plain one and no link leads to his folder from users\.
bool PlainPupilFolder(const std::string& usersDir, const std::string& name) {
  try {
    if (Trim(name) != name) return false;
    CheckUserId(name);
    RefuseLinks(usersDir + name + "\\", usersDir);
    return true;
  } catch (const EVexloError&) {
    return false;
  }
}

// A page path that the checks of a page address pass as it stands: no
// control character and no "=".
bool PlainPagePath(const std::string& path) {
  return std::none_of(path.begin(), path.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '=';
  });
}

// The pupil's attempts by page. A history that cannot be read, or holds
// lines out of format, is reported; what can be read still counts.
std::map<std::string, TAttempts> ReadPupilAttempts(const std::string& userRoot, std::vector<std::string>& problems) {
  const std::string shown = FromNativePath(ResolvePath(userRoot + kHistoryFileName));
  try {
    std::size_t bad = 0;
    const std::vector<THistoryEntry> history = ReadHistory(userRoot, &bad);
    if (bad > 0)
      problems.push_back(Cp("История попыток ") + shown + Cp(" испорчена: строк не по формату — ") +
                         std::to_string(bad) + Cp(". Остальные строки учтены."));
    return AttemptsByPage(history);
  } catch (const EVexloError& e) {
    problems.push_back(Cp("История попыток ") + shown + Cp(" не читается: ") + e.what());
    return {};
  }
}

// One pupil's row from his results alone.
TJournalPupil PupilResults(const std::string& name, const TResultIndex& results,
                           const std::vector<TJournalPage>& pages) {
  TJournalPupil pupil;
  pupil.Name = name;
  pupil.Cells.reserve(pages.size());
  for (const TJournalPage& page : pages) pupil.Cells.push_back(CellOf(results, page.Key));
  pupil.Answers.resize(pages.size());
  return pupil;
}

// One pupil's whole row: his cells, his typed answers, his latest work.
// Problems go to `problems`. usersDir: the course's users folder, with "\".
TJournalPupil ReadPupil(const std::string& usersDir, const std::string& name, const TResultIndex& results,
                        const std::vector<TJournalPage>& pages, std::vector<std::string>& problems) {
  TJournalPupil pupil = PupilResults(name, results, pages);
  const std::string userRoot = usersDir + name + "\\";
  const TPupilFiles files = WalkPupil(userRoot);
  pupil.LatestWork = files.Latest;
  const bool plainFolder = PlainPupilFolder(usersDir, name);
  const std::map<std::string, TAttempts> attempts = ReadPupilAttempts(userRoot, problems);
  for (size_t i = 0; i < pages.size(); ++i) {
    const TJournalPage& page = pages[i];
    TJournalCell& cell = pupil.Cells[i];
    const TAttempts tries = AttemptsOf(attempts, page.Key);
    cell.Corrected = tries.Corrected();
    cell.Attempts = tries.Count;
    cell.Work = files.WorkDirs.count(page.FilesDir) > 0;
    // Only pages where the walk saw an answer file are asked. The file the
    // walk found is read as it stands when nothing on its way needs a check
    // (the walk enters no link); else as the page's Answers reads it, which
    // refuses what it must.
    const auto found = page.Answers ? files.AnswerDirs.find(page.FilesDir) : files.AnswerDirs.end();
    if (found == files.AnswerDirs.end()) continue;
    try {
      if (plainFolder && !found->second.Link && PlainPagePath(page.Path))
        pupil.Answers[i] = JoinLines(SplitLines(ReadNativeFile(found->second.File)));
      else
        pupil.Answers[i] = PupilAnswers(page.Path, name, 0);
    } catch (const EVexloError& e) {
      problems.push_back(Cp("Ответы ученика ") + Quote(name) + Cp(" на странице ") + page.Key +
                         Cp(" не читаются: ") + e.what());
    }
  }
  return pupil;
}

// Runs work(i) for i in [0, n) on a few threads: reading a class is mostly
// waiting for the file system.
template <class Work>
void ForEachParallel(size_t n, Work work) {
  const size_t threads = std::min<size_t>({n, 4, std::max(1u, std::thread::hardware_concurrency())});
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i; (i = next.fetch_add(1)) < n;) work(i);
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(run);
  run();
  for (std::thread& t : pool) t.join();
}

// The course folder in the course logic's form: "\" separators, no trailing one.
std::string CourseFolder(const std::string& root) {
  std::string out = ReplaceAll(root, "/", "\\");
  while (out.size() > 1 && out.back() == '\\') out.pop_back();
  return out;
}

}  // namespace

int TJournalPupil::RightCount() const {
  return int(std::count_if(Cells.begin(), Cells.end(), [](const TJournalCell& c) { return c.Mark == TMark::Right; }));
}

TPageCounts CountPage(const TJournal& journal, std::size_t page) {
  TPageCounts n;
  for (const TJournalPupil& p : journal.Pupils) {
    if (p.Cells.at(page).Corrected) ++n.Corrected;
    switch (p.Cells.at(page).Mark) {
      case TMark::Right: ++n.Right; break;
      case TMark::Errors: ++n.Errors; break;
      case TMark::Nothing: ++n.Nothing; break;
      case TMark::NotDone: ++(p.Cells.at(page).Work ? n.Work : n.NotDone); break;
      case TMark::Unknown: ++n.Unknown; break;
    }
  }
  return n;
}

TJournal ReadJournal(const std::string& courseRoot, const std::string& section, TJournalDepth depth) {
  TJournal j;
  j.Root = courseRoot;
  j.Section = section;
  const std::string root = CourseFolder(courseRoot);
  if (root.empty() || !DirectoryExists(root)) throw EInOutError(Cp("Нет папки курса ") + Quote(courseRoot) + ".");
  const std::string content = FindFolder(root, "content");
  if (content.empty())
    throw EInOutError(Cp("В папке ") + Quote(courseRoot) + Cp(" нет папки content: это не папка курса."));
  const std::string contentDir = root + "\\" + content;
  if (!section.empty() && FindFolder(contentDir, section).empty())
    throw EVexloError(Cp("В курсе нет раздела ") + Quote(section) + ".");

  std::vector<TJournalPage> pages = ReadPages(contentDir, root, section, j.Problems);

  // Pupils: the folders under users\ (a course nobody worked in has none).
  const TCoursePupils pupils = ListPupils(ResolvePath(root));
  const std::string usersDir = root + "\\" + pupils.Folder + "\\";
  std::vector<std::pair<std::string, TResultIndex>> results;  // name, results by page
  for (const std::string& name : pupils.Names)
    results.emplace_back(name, IndexResults(ReadPupilResults(usersDir + name + "\\", j.Problems)));

  // A page that names no exercise and has no right answers is in the journal
  // only when some pupil has a result for it (a summary page has none).
  for (TJournalPage& page : pages) {
    const bool kept = page.Exercise || page.Answers || std::any_of(results.begin(), results.end(), [&](const auto& r) {
      return CellOf(r.second, page.Key).Mark != TMark::NotDone;
    });
    if (!kept) continue;
    j.Pages.push_back(std::move(page));
  }

  j.Pupils.resize(results.size());
  std::vector<std::vector<std::string>> problems(results.size());
  ForEachParallel(results.size(), [&](size_t i) {
    const std::string& name = results[i].first;
    j.Pupils[i] = depth == TJournalDepth::ResultsOnly ? PupilResults(name, results[i].second, j.Pages)
                                                      : ReadPupil(usersDir, name, results[i].second, j.Pages, problems[i]);
  });
  for (const auto& p : problems) j.Problems.insert(j.Problems.end(), p.begin(), p.end());
  return j;
}

std::string JournalHtml(const std::string& courseRoot) { return JournalHtml(ReadJournal(courseRoot)); }

std::filesystem::path WriteJournalPage(const std::string& courseRoot) {
  const std::string file = TempDir() + "journal.html";
  WriteFileAtomic(file, JournalHtml(courseRoot));
  return ResolvePath(file);
}

std::string JournalDate(std::int64_t seconds) {
  if (seconds == 0) return {};
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M", &tm);
  return buf;
}

}  // namespace vx
