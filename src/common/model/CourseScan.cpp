#include "common/model/CourseScan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Text.h"

namespace fs = std::filesystem;

namespace vx {
namespace {

bool IsPageName(const std::string& name) {
  const std::string lower = AnsiLowerCase(name);
  const auto ends = [&](const std::string& ext) {
    return lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
  };
  return ends(".htm") || ends(".html");
}

std::string Stem(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The index page of a folder (index.htm, letter case aside), empty when none.
fs::path IndexPage(const fs::path& dir, const std::vector<TFolderEntry>& entries) {
  for (const TFolderEntry& e : entries)
    if (e.File && SameText(e.Name, "index.htm")) return dir / ToUtf8(e.Name);
  return {};
}

// A folder's title: the <title> of its index page, else its name.
std::string FolderTitle(const fs::path& dir, const std::string& name, const std::vector<TFolderEntry>& entries) {
  const fs::path index = IndexPage(dir, entries);
  const std::string title = index.empty() ? std::string() : ReadPageHeadOf(index).Title;
  return title.empty() ? name : title;
}

TScannedTopic ScanTopic(const fs::path& dir, const std::string& name) {
  const std::vector<TFolderEntry> entries = ListFolder(dir);
  TScannedTopic topic{name, FolderTitle(dir, name, entries), dir, {}};
  for (const TFolderEntry& e : entries) {
    if (!e.File || !IsPageName(e.Name)) continue;
    TScannedPage page{e.Name, {}, dir / ToUtf8(e.Name), {}};
    page.Head = ReadPageHeadOf(page.File);
    if (SameText(e.Name, "index.htm") && !page.Head.Exercise) continue;
    page.Title = page.Head.Title.empty() ? Stem(e.Name) : page.Head.Title;
    topic.Pages.push_back(std::move(page));
  }
  return topic;
}

}  // namespace

std::vector<TFolderEntry> ListFolder(const fs::path& dir) {
  std::vector<TFolderEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string native = it->path().filename().string();
    TFolderEntry e;
    e.Name = FromUtf8(native);
    if (native.empty() || native[0] == '.' || ToUtf8(e.Name) != native) continue;
    std::error_code ec2;
    e.Dir = it->is_directory(ec2);
    e.File = it->is_regular_file(ec2);
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const TFolderEntry& a, const TFolderEntry& b) {
    const std::string la = AnsiLowerCase(a.Name), lb = AnsiLowerCase(b.Name);
    return la != lb ? la < lb : a.Name < b.Name;
  });
  return out;
}

TPageHead ReadPageHeadOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadPageHead(bytes);
}

TCourseScan ScanCourse(const fs::path& root, const std::string& section) {
  TCourseScan course;
  course.Root = root;
  const std::vector<TFolderEntry> top = ListFolder(root);
  for (const TFolderEntry& e : top)
    if (e.Dir && SameText(e.Name, "content")) course.Content = e.Name;
  const fs::path content = course.Content.empty() ? fs::path() : root / ToUtf8(course.Content);
  const std::vector<TFolderEntry> sections = course.Content.empty() ? std::vector<TFolderEntry>() : ListFolder(content);
  course.StartPage = IndexPage(content, sections);
  if (course.StartPage.empty()) course.StartPage = IndexPage(root, top);
  course.Title = course.StartPage.empty() ? std::string() : ReadPageHeadOf(course.StartPage).Title;
  if (course.Title.empty()) course.Title = FromUtf8(root.filename().string());

  for (const TFolderEntry& s : sections) {
    if (!s.Dir || (!section.empty() && !SameText(s.Name, section))) continue;
    const fs::path sdir = content / ToUtf8(s.Name);
    const std::vector<TFolderEntry> topics = ListFolder(sdir);
    TScannedSection sec{s.Name, FolderTitle(sdir, s.Name, topics), sdir, {}};
    for (const TFolderEntry& t : topics)
      if (t.Dir) sec.Topics.push_back(ScanTopic(sdir / ToUtf8(t.Name), t.Name));
    course.Sections.push_back(std::move(sec));
  }
  return course;
}

bool IsPlainCourseName(const std::string& utf8) {
  if (utf8.empty() || utf8[0] == '-') return false;
  for (unsigned char c : utf8)
    if (c < 0x80 && !std::isalnum(c) && c != '-' && c != '_') return false;
  return ToUtf8(FromUtf8(utf8)) == utf8;  // the code page holds every character
}

}  // namespace vx
