// The class journal of a course of 40 pupils and 200 pages (4 sections of
// 5 topics of 10 pages; every other page has typed answers, formulas among
// them, the others name an exercise): reading the course, and the whole
// report (page with the formulas typeset as SVG, and CSV table), as
// `vexlo report` does. The goal is under a second. The pupils are
// read on a few threads: "CPU" is the whole process's time.
// A school's journal: 1 000 pupils over 300 pages (3 sections of 10 topics
// of 10 pages), with their answer files (135 000 files), read and written as
// `vexlo report --csv` does: within 2 s and 500 MB ("max_rss_mb", the
// process's peak, course making included).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "journal/Journal.h"

namespace {

namespace fs = std::filesystem;

// The size of a course made for a benchmark.
struct TShape {
  int Pupils, Sections, Topics, Pages;
  bool SavedWork;  // the pupils' saved constructions too, beside their answer files
};
constexpr TShape kClass{40, 4, 5, 10, true}, kSchool{1000, 3, 10, 10, false};

// Writes a file, making its folder only when it is not there yet (a
// school's course has some 300 000 files).
void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  if (!out) {
    fs::create_directories(p.parent_path());
    out.open(p, std::ios::binary);
  }
  out << bytes;
}

// The course, made once per run in the temporary folder, removed at exit.
class BigCourse {
 public:
  BigCourse(const TShape& shape, const std::string& name)
      : FRoot(fs::temp_directory_path() / ("vexlo-journal-bench-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(FRoot);
    std::vector<std::string> keys;
    for (int s = 0; s < shape.Sections; ++s)
      for (int t = 0; t < shape.Topics; ++t)
        for (int p = 0; p < shape.Pages; ++p) {
          const std::string rel = "s" + std::to_string(s) + "/t" + std::to_string(t) + "/p" + std::to_string(p);
          const bool answers = p % 2 == 0;
          Write(FRoot / "content" / (rel + ".htm"),
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Страница " + rel + "</title>" +
                    (answers ? "" : "<meta name=\"vexlo-exercise\" content=\"task.geo\">") +
                    "</head><body>" + std::string(4000, 'x') + "</body></html>");
          if (answers)
            Write(FRoot / "content" / (rel + ".files/ra.1"),
                  "a=1\r\nb=[2*x]\r\nt=[drob[a*h][2]]\r\nd=[[sqrt[][2]]]0.01\r\n");
          else Write(FRoot / "content" / (rel + ".files/task.geo"), "construction\r\n");
          keys.push_back("s" + std::to_string(s) + "\\t" + std::to_string(t) + "\\p" + std::to_string(p));
        }
    for (int u = 0; u < shape.Pupils; ++u) {
      const fs::path user = FRoot / "users" / ("pupil" + std::to_string(u));
      std::string results;
      for (size_t k = 0; k < keys.size(); ++k) {
        if ((k + u) % 10 == 0) continue;  // not done
        results += keys[k] + "=" + std::to_string((k * 7 + u) % 3) + "\r\n";
        const std::string rel = ReplaceSlashes(keys[k]);
        // Formulas that differ from pupil to pupil, each typeset on the page.
        if (k % 2 == 0)
          Write(user / (rel + ".files/ra.1"), "a=1\r\nb=[2*x+" + std::to_string(u) + "]\r\nt=[drob[a*h][" +
                                                  std::to_string(k % 7 + 1) + "]]\r\nd=[[sqrt[][" +
                                                  std::to_string(u % 5 + 2) + "]]]0.01\r\n");
        else if (shape.SavedWork) Write(user / (rel + ".files/task.geo"), "construction\r\n");
      }
      Write(user / "results.txt", results);
    }
  }
  ~BigCourse() {
    std::error_code ec;
    fs::remove_all(FRoot, ec);
  }
  std::string Root() const { return FRoot.string(); }

 private:
  static std::string ReplaceSlashes(std::string s) {
    for (char& c : s)
      if (c == '\\') c = '/';
    return s;
  }
  fs::path FRoot;
};

const BigCourse& Course() {
  static BigCourse course(kClass, "class");
  return course;
}

const BigCourse& School() {
  static BigCourse course(kSchool, "school");
  return course;
}

double MaxRssMb() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

void BM_ReadJournal(benchmark::State& state) {
  const std::string root = Course().Root();
  for (auto _ : state) {
    vx::TJournal j = vx::ReadJournal(root);
    benchmark::DoNotOptimize(j);
  }
}
BENCHMARK(BM_ReadJournal)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Report(benchmark::State& state) {
  const std::string root = Course().Root();
  size_t bytes = 0;
  for (auto _ : state) {
    const vx::TJournal j = vx::ReadJournal(root);
    const std::string html = vx::JournalHtml(j);
    const std::string csv = vx::JournalCsv(j);
    bytes = html.size() + csv.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["html_csv_bytes"] = double(bytes);
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_SchoolCsv(benchmark::State& state) {
  const std::string root = School().Root();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string csv = vx::JournalCsv(vx::ReadJournal(root, "", vx::TJournalDepth::ResultsOnly));
    bytes = csv.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["csv_bytes"] = double(bytes);
  state.counters["max_rss_mb"] = MaxRssMb();
}
BENCHMARK(BM_SchoolCsv)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

// The page alone from a journal read once: the cells in words and the
// pupils' answers with their formulas typeset, without the file system.
void BM_JournalPage(benchmark::State& state) {
  const vx::TJournal j = vx::ReadJournal(Course().Root());
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string html = vx::JournalHtml(j);
    bytes = html.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["html_bytes"] = double(bytes);
}
BENCHMARK(BM_JournalPage)->Unit(benchmark::kMillisecond);

// One pupil whose results file has 300 000 lines (pages of an old course,
// and one page written again and again): the journal reads it in one pass.
// The goal is well under a second (a quadratic reading took 86 s).
void BM_HugeResultsFile(benchmark::State& state) {
  const fs::path root = [] {
    const fs::path r = fs::temp_directory_path() / ("vexlo-journal-bench-huge-" + std::to_string(::getpid()));
    fs::remove_all(r);
    Write(r / "content/s/t/p.htm", "<html><head><title>p</title><meta name=vexlo-exercise content=p.geo></head></html>");
    std::string results;
    for (int i = 0; i < 200000; ++i) results += "old\\t" + std::to_string(i) + "\\p=1\r\n";
    for (int i = 0; i < 100000; ++i) results += "s\\t\\p=" + std::to_string(i % 3) + "\r\n";
    Write(r / "users/pupil/results.txt", results);
    return r;
  }();
  for (auto _ : state) {
    vx::TJournal j = vx::ReadJournal(root.string());
    benchmark::DoNotOptimize(j);
  }
  state.counters["lines"] = 300000;
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_HugeResultsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
