// A page's address read once: every form a page, a container or a command
// gives, and every malformed one, with what it reads or why it refuses.
#include <gtest/gtest.h>

#include "common/model/MyLib.h"
#include "common/model/PageAddress.h"
#include "platform/Text.h"

using namespace vx;

namespace {

using TScheme = TPageAddress::TScheme;

// The text a page passes is in the code page; the cases are written in UTF-8.
TPageAddress Read(const std::string& utf8) { return TPageAddress::Read(Cp(utf8)); }

TEST(PageAddressTest, LocalAddressesAndPathsReadAsTheSameCoursePath) {
  struct Case {
    const char* text;
    TScheme scheme;
    const char* coursePath;  // UTF-8
    const char* query;
  };
  const Case cases[] = {
      // What a page passes: location's pathname, percent-encoded.
      {"file:///home/u/%D0%A0%D0%B0%D0%B1%D0%BE%D1%87%D0%B8%D0%B9%20%D1%81%D1%82%D0%BE%D0%BB/"
       "%D0%9A%D1%83%D1%80%D1%81%207%20%D0%BA%D0%BB%D0%B0%D1%81%D1%81/content/a/b/p.htm",
       TScheme::File, "home\\u\\Рабочий стол\\Курс 7 класс\\content\\a\\b\\p.htm", ""},
      {"file:///home/u/My%20Courses/content/a/b/p.htm?user=ivanova#top", TScheme::File,
       "home\\u\\My Courses\\content\\a\\b\\p.htm", "user=ivanova"},
      {"FILE:///home/u/k/p.htm", TScheme::File, "home\\u\\k\\p.htm", ""},
      {"file://localhost/home/u/k/p.htm", TScheme::File, "home\\u\\k\\p.htm", ""},
      {"file://LocalHost/home/u/k/p.htm", TScheme::File, "home\\u\\k\\p.htm", ""},
      {"file:/home/u/k/p.htm", TScheme::File, "home\\u\\k\\p.htm", ""},
      {"file:///C:/Kurs/Content/a/b/p.htm", TScheme::File, "C:\\Kurs\\Content\\a\\b\\p.htm", ""},
      // Signs a folder may hold, as a browser writes them (and "+" is no space).
      {"file:///k/a%23b/c%25d/it's%20&%20more+1;x/p.htm", TScheme::File, "k\\a#b\\c%d\\it's & more+1;x\\p.htm", ""},
      // Cyrillic written unencoded by an older page, in the code page.
      {"file:///home/u/Курс/p.htm", TScheme::File, "home\\u\\Курс\\p.htm", ""},
      // Escapes of code-page bytes, as pages made on Windows wrote them.
      {"file:///k/%CA%F3%F0%F1/p.htm", TScheme::File, "k\\Курс\\p.htm", ""},
      // A path is taken literally: "#", "?" and "%20" are parts of its names.
      {"/home/u/a#b/c?d/e%20f/p.htm", TScheme::Path, "home\\u\\a#b\\c?d\\e%20f\\p.htm", ""},
      {"c:\\Kurs\\content\\a\\b\\p.htm", TScheme::Path, "c:\\Kurs\\content\\a\\b\\p.htm", ""},
      {"/home/u/Рабочий стол/Курс 7 класс/content/a/b/p.htm", TScheme::Path,
       "home\\u\\Рабочий стол\\Курс 7 класс\\content\\a\\b\\p.htm", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TPageAddress a = Read(c.text);
    EXPECT_EQ(a.Scheme(), c.scheme);
    EXPECT_TRUE(a.Local());
    EXPECT_FALSE(a.Web());
    EXPECT_EQ(ToUtf8(a.CoursePath()), c.coursePath);
    EXPECT_EQ(a.Query(), c.query);
    // Its file: address reads back as the same path.
    EXPECT_EQ(TPageAddress::Read(a.Url()).CoursePath(), a.CoursePath());
  }
}

TEST(PageAddressTest, AKeyIsTheSameByPathAndByAddress) {
  const std::string byPath = GetUserPaths(Read("/home/u/K 7/content/мой раздел/t/p.htm").CoursePath(), "").RelName;
  const std::string byUrl =
      GetUserPaths(Read("file:///home/u/K%207/content/%D0%BC%D0%BE%D0%B9%20%D1%80%D0%B0%D0%B7%D0%B4%D0%B5%D0%BB/t/p.htm")
                       .CoursePath(),
                   "")
          .RelName;
  EXPECT_EQ(ToUtf8(byPath), "мой раздел\\t\\p");
  EXPECT_EQ(byUrl, byPath);
}

TEST(PageAddressTest, WebAddressesInAnyCaseKeepTheirSite) {
  struct Case {
    const char* text;
    const char* origin;
    int port;
    const char* filesUrl;  // of "task 1.geo"
  };
  const Case cases[] = {
      {"http://Site.example/c/page.htm", "http://site.example", 80, "http://site.example/c/page.files/task%201.geo"},
      {"HTTP://site.example:8080/c/page.htm?user=x#y", "http://site.example:8080", 8080,
       "http://site.example:8080/c/page.files/task%201.geo"},
      {"https://site.example/c/page.htm", "https://site.example", 443, "https://site.example/c/page.files/task%201.geo"},
      {"HTTPS://site.example:443/c/page.htm", "https://site.example", 443,
       "https://site.example/c/page.files/task%201.geo"},
      {"http://127.0.0.1:8081/%D0%BA/page.htm", "http://127.0.0.1:8081", 8081,
       "http://127.0.0.1:8081/%D0%BA/page.files/task%201.geo"},
      {"http://[::1]:9000/page.htm", "http://[::1]:9000", 9000, "http://[::1]:9000/page.files/task%201.geo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TPageAddress a = Read(c.text);
    EXPECT_TRUE(a.Web());
    EXPECT_FALSE(a.Local());
    EXPECT_EQ(a.Origin(), c.origin);
    EXPECT_EQ(a.Port(), c.port);
    EXPECT_EQ(a.FilesUrl("task 1.geo"), c.filesUrl);
  }
  EXPECT_EQ(Read("http://s/%D0%BA%20x/p.htm").Path(), "/к x/p.htm");
}

TEST(PageAddressTest, AddressesThatCannotBeReadAreRefusedWithAReason) {
  struct Case {
    std::string text;
    const char* why;  // a part of the message
  };
  const Case cases[] = {
      {std::string("file:///a\0b.htm", 15), "управляющие"},
      {"file:///a\nb.htm", "управляющие"},
      {"file:///a%00b.htm", "управляющий"},
      {"file:///a%0Ab.htm", "управляющий"},
      {"file:///a%2Fb/p.htm", "косая"},
      {"file:///a%5C..%5Cb/p.htm", "косая"},
      {"file:///a%G1/p.htm", "шестнадцатеричные"},
      {"file:///a%4/p.htm", "шестнадцатеричные"},
      {"file:///a/p.htm%", "шестнадцатеричные"},
      {"file://server/share/p.htm", "другом компьютере"},
      {"http://a\\@b/p.htm", "«@»"},
      {"http://user:pw@site/p.htm", "«@»"},
      {"http://site:8080@127.0.0.1:9/p.htm", "«@»"},
      {"http:///p.htm", "имя сервера"},
      {"http://site:0/p.htm", "порта"},
      {"http://site:65536/p.htm", "порта"},
      {"http://site:8x/p.htm", "порта"},
      {"http://si te/p.htm", "сервера"},
      {"http:site/p.htm", "«//»"},
      {"http://site/a\\b.htm", "через «%»"},
      {"javascript:alert(1)", "не страница курса"},
      {"ftp://site/p.htm", "не страница курса"},
      {"file:///k/%E4%B8%AD/p.htm", "кодовой странице"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    try {
      TPageAddress::Read(c.text);
      ADD_FAILURE() << "read";
    } catch (const EPageAddress& e) {
      const std::string message = ToUtf8(e.what());
      EXPECT_NE(message.find(c.why), std::string::npos) << message;
      EXPECT_NE(message.find("Недопустимый адрес страницы"), std::string::npos) << message;
    }
  }
  EXPECT_TRUE(TPageAddress::Read("").Empty());
}

TEST(PageAddressTest, APathWrittenAsAnAddressReadsBackLiterally) {
  const std::string path = Cp("/k/a#b/c?d/50%/Курс 7 класс/p.htm");
  const TPageAddress a = TPageAddress::OfPath(path);
  EXPECT_EQ(a.Scheme(), TScheme::Path);
  const std::string url = a.Url();
  EXPECT_EQ(url.find_first_of("#? "), std::string::npos) << url;
  EXPECT_EQ(TPageAddress::Read(url).CoursePath(), a.CoursePath());
}

}  // namespace
