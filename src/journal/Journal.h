// The teacher's class journal: every pupil's results and typed answers
// across a course, read from the course folder and written out as a page
// («Журнал класса»), a CSV table or a plain text table.
//
// What is read (nothing is ever written into the course):
//   ROOT\content\SECTION\TOPIC\PAGE.htm   the course's pages; a page is in the
//       journal when it names an exercise (<meta name="vexlo-exercise">), when
//       its companion folder PAGE.files\ holds right answers (ra.1, ra.0 or a
//       numbered variant), or when some pupil has a result stored for it;
//   ROOT\users\USER\results.txt           each pupil's result codes;
//   ROOT\users\USER\history.txt           his attempts: whether an error
//       was corrected later (results.txt keeps the 2);
//   ROOT\users\USER\SECTION\TOPIC\PAGE.files\ra.1 (ra.0)  his typed answers;
//       any file in that folder is work he saved on the page («работа есть»
//       where no result is stored).
// A results file that cannot be read or holds lines out of format does not
// stop the journal: the problem is listed in TJournal::Problems and the
// lines that can be read still count.
//
// Texts inside are in the Cyrillic code page, as everywhere in the system;
// the writers (JournalHtml, JournalCsv, JournalText) give UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vx {

// What a pupil's results file holds for a page.
enum class TMark : std::uint8_t {
  NotDone,   // no line for the page
  Nothing,   // 0: nothing to check
  Right,     // 1: right
  Errors,    // 2: errors
  Unknown,   // a stored value that is no result code
};

struct TJournalCell {
  TMark Mark = TMark::NotDone;
  std::string Stored;  // the stored value as it is in the file ("" when not done)
  bool Corrected = false;  // the latest attempt is right after an error (history.txt)
  int Attempts = 0;        // the results stored for the page (history.txt)
  bool Work = false;       // he has saved work in his folder for the page
};

struct TJournalPage {
  std::string Key;      // the page's key in the results files: section\topic\page
  std::string Section;  // folder names as they are on disk
  std::string Topic;
  std::string SectionTitle;  // the <title> of the section's index.htm, else its folder name
  std::string TopicTitle;    // the same for the topic
  std::string Title;    // the page's <title>, else its file name
  std::string Path;     // the page file, in the course logic's form (with "\")
  std::string FilesDir; // its folder in a pupil's folder, relative, lower case: sec\top\page.files
  bool Exercise = false;  // it names an exercise
  bool Answers = false;   // right-answer files beside it: pupils type answers on it
  bool Variants = false;  // it has numbered variants (ra-N.1, ra-N.0)
  std::string RightAnswers;  // its right answers (the first variant's), lines with CR LF
};

struct TJournalPupil {
  std::string Name;                  // his folder under users\.
  std::vector<TJournalCell> Cells;   // one per page of the journal, in the same order
  std::vector<std::string> Answers;  // one per page: his stored answers, lines with CR LF ("" none)
  std::int64_t LatestWork = 0;       // newest change among his files, seconds since 1970 UTC; 0 none
  int RightCount() const;
};

struct TJournal {
  std::string Root;     // the course folder as given
  std::string Section;  // the one section shown, "" for the whole course
  std::vector<TJournalPage> Pages;    // by section, topic and page name
  std::vector<TJournalPupil> Pupils;  // by name
  std::vector<std::string> Problems;  // what could not be read, for the teacher
};

struct TPageCounts {
  int Right = 0, Errors = 0, Nothing = 0, Unknown = 0;
  int Work = 0;     // no result, saved work
  int NotDone = 0;  // no result, no work
  int Corrected = 0;  // of the Errors, those corrected later
};
TPageCounts CountPage(const TJournal& journal, std::size_t page);

// Reads the journal of the course at courseRoot (a folder path in the code
// page, "/" or "\" separated). section (a section folder name, letter case
// aside) limits it to one section; "" takes every section. Raises
// EInOutError when the folder holds no content folder, EVexloError when the
// section is not there.
// depth: everything, or each pupil's results file alone (what the CSV table
// shows: the cells' codes; no saved work, attempts, answers or dates, and
// none of his other files is opened).
enum class TJournalDepth { Whole, ResultsOnly };
TJournal ReadJournal(const std::string& courseRoot, const std::string& section = "",
                     TJournalDepth depth = TJournalDepth::Whole);

// The journal as a Russian page (a whole HTML document, UTF-8, no script).
std::string JournalHtml(const TJournal& journal);
// The cells as a CSV table (UTF-8, CR LF): a header row "Ученик" and the page
// keys, then one row per pupil with the stored codes ("" not done).
std::string JournalCsv(const TJournal& journal);
// The journal as a plain text table for a terminal (UTF-8, LF).
std::string JournalText(const TJournal& journal);

// For the course browser: the whole course's journal page as it is now
// (ReadJournal + JournalHtml). UTF-8; the same failures as ReadJournal.
std::string JournalHtml(const std::string& courseRoot);
// The same page written to "journal.html" in the player's temporary folder
// (never into the course; replaced on each call), for a browser view to load
// from its file address: a class's page can outgrow what a view takes as a
// string. Returns the file's native path. Raises EInOutError when it cannot
// be written.
std::filesystem::path WriteJournalPage(const std::string& courseRoot);

// A time from TJournalPupil::LatestWork as the journal shows it, local time:
// "15.12.2026 06:03"; "" for 0.
std::string JournalDate(std::int64_t seconds);

}  // namespace vx
