/*
 * Builds the course tree from the disk in one descent: ScanCourse finds the content folder and the
 * start page, then goes through sections, and ScanTopic through the pages of each topic. Every
 * level is listed by ListFolder, so all start in name order; OrderByLinks then moves forward what
 * the start page links to. Names are held in the code page and turned back with ToUtf8 whenever a
 * path is built, which works because ListFolder drops names that do not survive that round trip.
 * Read failures raise nothing here: they give empty lists, empty text or fallback titles.
 */
#include "common/model/CourseScan.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <limits>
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
  // Only the last extension goes: "area.v2.htm" gives "area.v2". A name whose only dot comes first
  // is kept whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The index page of a folder (index.htm, letter case aside), empty when none.
fs::path IndexPage(const fs::path& dir, const std::vector<TFolderEntry>& entries) {
  // Only "index.htm" counts; an "index.html" is an ordinary page to ScanTopic.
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
    // The head must be read before this test, since only it tells whether the index page holds an
    // exercise and so belongs in the list.
    if (SameText(e.Name, "index.htm") && !page.Head.Exercise) continue;
    page.Title = page.Head.Title.empty() ? Stem(e.Name) : page.Head.Title;
    topic.Pages.push_back(std::move(page));
  }
  return topic;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The places under the content folder that the start page links to, in the
// order of its links: each the names on the way (section, topic, page) in
// the code page. Links to other sites, absolute paths and places outside the
// content folder are left out. One pass over the page.
using TPlace = std::vector<std::string>;
std::vector<TPlace> LinkedPlaces(const fs::path& startPage, const fs::path& content) {
  const std::string html = ReadBytes(startPage);
  // Offsets found in the lower-cased copy are used in the original below, so lower-casing must not
  // change the length of the text.
  const std::string lower = AnsiLowerCase(html);
  std::vector<TPlace> places;
  const auto blank = [&](std::size_t i) { return i < html.size() && std::isspace(static_cast<unsigned char>(html[i])); };
  std::size_t at = 0;
  while ((at = lower.find("href", at)) != std::string::npos) {
    std::size_t i = at + 4;
    // Moving past this "href" before any test lets each "continue" below go on to the next one
    // instead of finding the same one forever.
    at = i;
    while (blank(i)) ++i;
    // Skips longer words such as "hreflang", where no "=" follows the four letters.
    if (i >= html.size() || html[i] != '=') continue;
    ++i;
    while (blank(i)) ++i;
    const char quote = i < html.size() && (html[i] == '"' || html[i] == '\'') ? html[i++] : '\0';
    const std::size_t end = quote ? html.find(quote, i) : html.find_first_of(" \t\r\n>", i);
    // A value that is never closed runs to the end of the page, so no further link can be read.
    if (end == std::string::npos) break;
    at = end;
    std::string link = html.substr(i, end - i);
    // "s1/t1/p.htm#part" becomes "s1/t1/p.htm"; a bare "#part" becomes empty and is dropped by the
    // next test.
    link = link.substr(0, link.find_first_of("?#"));
    if (link.empty() || link.find(':') != std::string::npos || link[0] == '/' || link[0] == '\\') continue;
    // Links are relative to the start page's own folder, which may be the content folder or the
    // one above it. From ROOT/index.htm the link "content/s1/t1/p.htm", and from
    // ROOT/content/index.htm the link "s1/t1/p.htm", both give s1/t1/p.htm.
    const fs::path rel = (startPage.parent_path() / link).lexically_normal().lexically_relative(content);
    // A first part ".." means the place is outside the content folder, and "." is the content
    // folder itself, which names no entry.
    if (rel.empty() || *rel.begin() == ".." || *rel.begin() == ".") continue;
    TPlace place;
    for (const fs::path& part : rel) place.push_back(FromUtf8(part.string()));
    places.push_back(std::move(place));
  }
  return places;
}

// Where the start page first links to the entry on this way (its first
// names); places it never links to come after all others.
std::size_t LinkRank(const std::vector<TPlace>& places, const TPlace& way) {
  for (std::size_t k = 0; k < places.size(); ++k) {
    // A way matches any place that begins with it, so a folder ranks by the first link to anything
    // inside it: {s1, t1} is matched by s1/t1/p.htm. A place shorter than the way cannot match.
    if (places[k].size() < way.size()) continue;
    bool same = true;
    for (std::size_t n = 0; n < way.size() && same; ++n) same = SameText(places[k][n], way[n]);
    if (same) return k;
  }
  return std::numeric_limits<std::size_t>::max();
}

// Puts entries in the order of the start page's links, keeping the order by
// name among those it does not link to.
template <class T, class WayOf>
void OrderByLinks(std::vector<T>& entries, const std::vector<TPlace>& places, WayOf wayOf) {
  if (places.empty()) return;
  // Unlinked entries all share the greatest rank, so the sort must be stable to leave them in
  // ListFolder's order.
  std::stable_sort(entries.begin(), entries.end(), [&](const T& a, const T& b) {
    return LinkRank(places, wayOf(a)) < LinkRank(places, wayOf(b));
  });
}

}  // namespace

std::vector<TFolderEntry> ListFolder(const fs::path& dir) {
  std::vector<TFolderEntry> out;
  std::error_code ec;
  // An error on opening or on stepping ends the loop, and the entries collected so far are still
  // sorted and returned.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string native = it->path().filename().string();
    TFolderEntry e;
    e.Name = FromUtf8(native);
    // A character the code page lacks does not come back the same from the round trip, and
    // ToUtf8(Name) would then lead to another file.
    if (native.empty() || native[0] == '.' || ToUtf8(e.Name) != native) continue;
    // A separate error code, so that one entry whose type cannot be found out does not end the
    // listing; it stays with Dir and File false.
    std::error_code ec2;
    e.Dir = it->is_directory(ec2);
    e.File = it->is_regular_file(ec2);
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const TFolderEntry& a, const TFolderEntry& b) {
    const std::string la = AnsiLowerCase(a.Name), lb = AnsiLowerCase(b.Name);
    // The exact name decides between names that differ only in letter case, so the order does not
    // depend on the order the disk gives.
    return la != lb ? la < lb : a.Name < b.Name;
  });
  return out;
}

TCoursePupils ListPupils(const fs::path& root) {
  TCoursePupils pupils;
  // Where several folders match in different letter case, the first in ListFolder's order is
  // taken.
  for (const TFolderEntry& e : ListFolder(root))
    if (e.Dir && pupils.Folder.empty() && SameText(e.Name, "users")) pupils.Folder = e.Name;
  if (pupils.Folder.empty()) return pupils;
  for (const TFolderEntry& e : ListFolder(root / ToUtf8(pupils.Folder)))
    if (e.Dir) pupils.Names.push_back(e.Name);
  return pupils;
}

TPageHead ReadPageHeadOf(const fs::path& file) { return ReadPageHead(ReadBytes(file)); }

TCourseScan ScanCourse(const fs::path& root, const std::string& section) {
  TCourseScan course;
  course.Root = root;
  const std::vector<TFolderEntry> top = ListFolder(root);
  for (const TFolderEntry& e : top)
    if (e.Dir && SameText(e.Name, "content")) course.Content = e.Name;
  const fs::path content = course.Content.empty() ? fs::path() : root / ToUtf8(course.Content);
  const std::vector<TFolderEntry> sections = course.Content.empty() ? std::vector<TFolderEntry>() : ListFolder(content);
  course.StartPage = IndexPage(content, sections);
  // The index page inside the content folder has precedence; the one beside it is tried only when
  // that is absent.
  if (course.StartPage.empty()) course.StartPage = IndexPage(root, top);
  course.Title = course.StartPage.empty() ? std::string() : ReadPageHeadOf(course.StartPage).Title;
  if (course.Title.empty()) course.Title = FromUtf8(root.filename().string());

  // With no places OrderByLinks does nothing, and the whole course stays in name order.
  const std::vector<TPlace> places =
      course.StartPage.empty() || content.empty() ? std::vector<TPlace>() : LinkedPlaces(course.StartPage, content);
  for (const TFolderEntry& s : sections) {
    if (!s.Dir || (!section.empty() && !SameText(s.Name, section))) continue;
    const fs::path sdir = content / ToUtf8(s.Name);
    const std::vector<TFolderEntry> topics = ListFolder(sdir);
    TScannedSection sec{s.Name, FolderTitle(sdir, s.Name, topics), sdir, {}};
    // Only folders become topics: a page lying directly in a section is not listed.
    for (const TFolderEntry& t : topics)
      if (t.Dir) sec.Topics.push_back(ScanTopic(sdir / ToUtf8(t.Name), t.Name));
    // Both sorts must come before sec is moved into the course below, which empties it.
    for (TScannedTopic& t : sec.Topics)
      OrderByLinks(t.Pages, places, [&](const TScannedPage& p) { return TPlace{s.Name, t.Name, p.Name}; });
    OrderByLinks(sec.Topics, places, [&](const TScannedTopic& t) { return TPlace{s.Name, t.Name}; });
    course.Sections.push_back(std::move(sec));
  }
  OrderByLinks(course.Sections, places, [](const TScannedSection& s) { return TPlace{s.Name}; });
  return course;
}

bool IsPlainCourseName(const std::string& utf8) {
  if (utf8.empty() || utf8[0] == '-') return false;
  // Bytes from 0x80 up belong to letters outside ASCII and pass here; the round trip at the end
  // decides on them.
  for (unsigned char c : utf8)
    if (c < 0x80 && !std::isalnum(c) && c != '-' && c != '_') return false;
  return ToUtf8(FromUtf8(utf8)) == utf8;  // the code page holds every character
}

}  // namespace vx
