// A course's folder tree as every part of the system lists it:
// ROOT/content/SECTION/TOPIC/PAGE.htm (or .html), with each page's head read
// by ReadPageHead. Sections and topics are named by the <title> of their
// index.htm, pages by their own <title>; all three fall back to the file or
// folder name. The course browser's contents, `vexlo demo` and the class
// journal all take the course from here, so they agree on titles and on
// which pages are exercises.
//
// Names and titles are in the Cyrillic code page. Entries whose names the
// code page cannot hold, and hidden ones (a leading dot), are left out: the
// course logic could not name them. Sections, topics and pages come in the
// order the start page first links to them (its list of contents); the
// others follow, sorted by name, letter case aside. Nothing is written;
// folders that cannot be read give what could be.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/model/PageHead.h"

namespace vx {

struct TScannedPage {
  std::string Name;  // the file name, "area.htm"
  std::string Title; // the page's <title>, else its file name without the extension
  std::filesystem::path File;
  TPageHead Head;
};

struct TScannedTopic {
  std::string Name;   // the folder name
  std::string Title;  // the <title> of its index.htm, else the folder name
  std::filesystem::path Dir;
  // Its pages; index.htm names the topic and is one of them only when it names an exercise.
  std::vector<TScannedPage> Pages;
};

struct TScannedSection {
  std::string Name;
  std::string Title;
  std::filesystem::path Dir;
  std::vector<TScannedTopic> Topics;
};

struct TCourseScan {
  std::filesystem::path Root;
  std::string Content;              // the content folder's name as on disk ("content"); "" none
  std::filesystem::path StartPage;  // content/index.htm, else index.htm beside content/; empty none
  std::string Title;                // the start page's <title>, else the root folder's name
  std::vector<TScannedSection> Sections;
};

// One entry of a folder: its name in the code page.
struct TFolderEntry {
  std::string Name;
  bool Dir = false;
  bool File = false;
};
// The entries of a folder sorted by name (letter case aside); hidden names
// and names the code page cannot hold are left out.
std::vector<TFolderEntry> ListFolder(const std::filesystem::path& dir);

// The pupils of the course under root: the folders in its users folder
// (letter case aside), as ListFolder lists them. The journal and the
// grading of a whole class take the class from here.
struct TCoursePupils {
  std::string Folder;               // the users folder's name as on disk ("users"); "" none
  std::vector<std::string> Names;   // the pupils' folder names, sorted
};
TCoursePupils ListPupils(const std::filesystem::path& root);

// A name an author gives a new section, topic, page or sample (UTF-8):
// letters (of any alphabet the code page holds), digits, "-" and "_", not
// beginning with "-". The addresses of the course's pages carry such names
// as they are.
bool IsPlainCourseName(const std::string& utf8);

// The head of a page file; an empty head when the file cannot be read.
TPageHead ReadPageHeadOf(const std::filesystem::path& file);

// Scans the course under root. section (a section folder name, letter case
// aside) limits the scan to that section; "" takes every section. A root
// without a content folder gives no sections (Content "").
TCourseScan ScanCourse(const std::filesystem::path& root, const std::string& section = "");

}  // namespace vx
