// vexlo report COURSE_ROOT [--html OUT.html] [--csv OUT.csv] [--section SECTION]:
// the teacher's class journal of a course: every pupil's result for every
// exercise and answers page, and the answers the pupils typed.
//   --html OUT.html   the journal as a page («Журнал класса»)
//   --csv OUT.csv     the cells as a table for spreadsheets (UTF-8)
//   --section NAME    only the pages of one section of the course
// Without --html and --csv the journal is printed as a text table. Results
// files that cannot be read are reported on standard error (and in the page)
// and do not stop the journal. Nothing is written into the course.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "journal/Journal.h"
#include "platform/Text.h"

namespace {

const char kUsage[] = "ПАПКА_КУРСА [--html ЖУРНАЛ.html] [--csv ТАБЛИЦА.csv] [--section РАЗДЕЛ]";

// Writes an output file; false (with a message) when it cannot.
bool WriteOutput(const std::string& fileUtf8, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(fileUtf8), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (out) return true;
  std::fprintf(stderr, "vexlo report: %s «%s»\n", vx::ToUtf8(vx::Cp("не удаётся записать файл")).c_str(),
               fileUtf8.c_str());
  return false;
}

int RunReport(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string html, csv, section;
  const bool toHtml = vx::TakeOption(args, "--html", html);
  const bool toCsv = vx::TakeOption(args, "--csv", csv);
  vx::TakeOption(args, "--section", section);
  if (args.size() != 1 || args[0].rfind("--", 0) == 0 || (toHtml && html.empty()) || (toCsv && csv.empty())) {
    return vx::UsageError("report");
  }
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::absolute(args[0], ec).lexically_normal();
  // The table alone shows the codes: the pupils' other files are not read.
  const vx::TJournal journal =
      vx::ReadJournal(vx::FromUtf8((ec ? std::filesystem::path(args[0]) : root).generic_string()),
                      vx::FromUtf8(section), toCsv && !toHtml ? vx::TJournalDepth::ResultsOnly : vx::TJournalDepth::Whole);
  for (const std::string& problem : journal.Problems)
    std::fprintf(stderr, "vexlo report: %s\n", vx::ToUtf8(problem).c_str());
  bool written = true;
  if (toHtml) written = WriteOutput(html, vx::JournalHtml(journal)) && written;
  if (toCsv) written = WriteOutput(csv, vx::JournalCsv(journal)) && written;
  if (!toHtml && !toCsv) std::fputs(vx::JournalText(journal).c_str(), stdout);
  return written ? 0 : 1;
}

const vx::TCommandRegistration reg{"report", kUsage,
                                  "журнал класса: результаты и ответы каждого ученика на каждой странице курса "
                                  "(--html — страница журнала, --csv — таблица, без них — таблица на экране)", vx::TCommandGroup::Teachers, &RunReport};

}  // namespace
