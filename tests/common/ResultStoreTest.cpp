// The pupil's results file: the store rules, its failures, and that it is
// never half-written and never loses keys when players store at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "common/model/ResultStore.h"
#include "support/TestFolder.h"
#include "platform/Errors.h"
#include "platform/Text.h"

using namespace vx;

namespace {

std::string Dir(const TestFolder& t) { return t() + "/"; }

TEST(ResultStoreTest, StoreRules) {
  TestFolder t;
  const std::string dir = Dir(t);
  StoreResult(dir, "alg\\t1\\p1", 2, false, TResultSource::Check);
  StoreResult(dir, "alg\\t1\\p2", 1, false, TResultSource::Check);
  EXPECT_EQ(t.Read("results.txt"), "alg\\t1\\p1=2\r\nalg\\t1\\p2=1\r\n");

  StoreResult(dir, "ALG\\T1\\P1", 1, false, TResultSource::Check);  // not forced: 2 stays
  EXPECT_EQ(FindResult(ReadResults(dir), "alg\\t1\\p1"), "2");
  StoreResult(dir, "alg\\t1\\p2", 2, false, TResultSource::Check);  // a higher code replaces
  EXPECT_EQ(FindResult(ReadResults(dir), "alg\\t1\\p2"), "2");
  StoreResult(dir, "Alg\\T1\\P1", 1, true, TResultSource::Check);   // forced: replaces, the key keeps its spelling
  StoreResult(dir, "alg\\t1\\p3", 0, false, TResultSource::Check);  // a new key goes to the end
  EXPECT_EQ(t.Read("results.txt"), "alg\\t1\\p1=1\r\nalg\\t1\\p2=2\r\nalg\\t1\\p3=0\r\n");
}

TEST(ResultStoreTest, KeepsOtherLinesAndFindsTheFirstMatch) {
  TestFolder t;
  t.Write("results.txt", "# note\nx\\y=1\nx\\y=2\n" + Cp("тема\\урок") + "=0");
  StoreResult(Dir(t), "X\\Y", 2, false, TResultSource::Check);
  StoreResult(Dir(t), Cp("ТЕМА\\УРОК"), 1, false, TResultSource::Check);  // keys compare without case, Cyrillic too
  EXPECT_EQ(t.Read("results.txt"), "# note\r\nx\\y=2\r\nx\\y=2\r\n" + Cp("тема\\урок") + "=1\r\n");
  EXPECT_EQ(FindResult(ReadResults(Dir(t)), "x\\Y"), "2");
  EXPECT_EQ(FindResult(ReadResults(Dir(t)), "absent"), "");
}

TEST(ResultStoreTest, FailuresLeaveTheFileAsItWas) {
  TestFolder t;
  EXPECT_THROW(StoreResult(t("missing") + "/", "a", 1, false, TResultSource::Check), EInOutError);
  EXPECT_FALSE(t.Exists("missing"));

  t.Write("results.txt", "a=1\r\nb=x\r\n");
  EXPECT_THROW(StoreResult(Dir(t), "b", 2, false, TResultSource::Check), EConvertError);
  EXPECT_EQ(t.Read("results.txt"), "a=1\r\nb=x\r\n");
  StoreResult(Dir(t), "a", 2, false, TResultSource::Check);  // other keys still work
  EXPECT_EQ(t.Read("results.txt"), "a=2\r\nb=x\r\n");
}

// Runs work(0) ... work(n - 1) each in a process of its own, all at once,
// and expects each to end well.
void InChildProcesses(int n, const std::function<void(int)>& work) {
  std::vector<pid_t> children;
  for (int i = 0; i < n; ++i) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int rc = 0;
      try {
        work(i);
      } catch (const EVexloError&) {
        rc = 1;
      }
      ::_exit(rc);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

// Every state a reader can see is a whole file: complete lines, each KEY=CODE.
bool IsWholeFile(const std::string& bytes, size_t& keys) {
  if (bytes.empty()) return keys = 0, true;
  if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") return false;
  auto lines = SplitLines(bytes);
  for (const auto& l : lines) {
    size_t eq = l.find('=');
    if (eq == std::string::npos || eq + 2 != l.size() || l[eq + 1] < '0' || l[eq + 1] > '2') return false;
  }
  keys = lines.size();
  return true;
}

TEST(ResultStoreTest, ConcurrentThreadsKeepEachOthersKeysAndReadersSeeWholeFiles) {
  TestFolder t;
  const std::string dir = Dir(t);
  constexpr int kKeys = 40, kRounds = 5;
  std::atomic<bool> done{false};
  std::atomic<int> badReads{0}, shrinks{0};
  std::thread reader([&] {
    size_t seen = 0;
    while (!done) {
      std::string bytes = t.Read("results.txt");
      size_t keys = 0;
      if (!IsWholeFile(bytes, keys)) ++badReads;
      else if (keys < seen) ++shrinks;
      else seen = keys;
    }
  });
  auto writer = [&](char prefix) {
    for (int r = 0; r < kRounds; ++r)
      for (int k = 0; k < kKeys; ++k)
        StoreResult(dir, std::string(1, prefix) + std::to_string(k), std::uint8_t(r % 3), true, TResultSource::Check);
  };
  std::thread a(writer, 'a'), b(writer, 'b');
  a.join();
  b.join();
  done = true;
  reader.join();

  EXPECT_EQ(badReads, 0);
  EXPECT_EQ(shrinks, 0);
  auto lines = ReadResults(dir);
  std::set<std::string> keys;
  for (const auto& l : lines) keys.insert(l.substr(0, l.find('=')));
  EXPECT_EQ(lines.size(), size_t(2 * kKeys));
  EXPECT_EQ(keys.size(), size_t(2 * kKeys));
  EXPECT_EQ(FindResult(lines, "b7"), std::to_string((kRounds - 1) % 3));
}

TEST(ResultStoreTest, ConcurrentProcessesKeepEachOthersKeys) {
  TestFolder t;
  const std::string dir = Dir(t);
  constexpr int kKeys = 60;
  InChildProcesses(3, [&](int i) {
    const char prefix = char('p' + i);
    for (int k = 0; k < kKeys; ++k)
      StoreResult(dir, std::string(1, prefix) + std::to_string(k), 1, false, TResultSource::Check);
  });
  auto lines = ReadResults(dir);
  EXPECT_EQ(lines.size(), size_t(3 * kKeys));
  for (char prefix : {'p', 'q', 'r'})
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(FindResult(lines, std::string(1, prefix) + std::to_string(k)), "1");
}

// --- the history of attempts ---

TEST(ResultHistoryTest, EveryStoreIsAppendedWhetherOrNotTheCodeWasReplaced) {
  TestFolder t;
  const std::string dir = Dir(t);
  StoreResult(dir, "alg\\t1\\p1", 2, false, TResultSource::Check);
  StoreResult(dir, "ALG\\T1\\P1", 1, false, TResultSource::Check);  // results.txt keeps the 2
  StoreResult(dir, "alg\\t1\\p2", 1, true, TResultSource::Answers);
  StoreResult(dir, "alg\\t1\\p3", 1, false, TResultSource::Movie);
  StoreResult(dir, "alg\\t1\\p3", 2, false, TResultSource::Movie);
  EXPECT_EQ(t.Read("results.txt"), "alg\\t1\\p1=2\r\nalg\\t1\\p2=1\r\nalg\\t1\\p3=2\r\n");

  const std::vector<std::string> lines = SplitLines(t.Read("history.txt"));
  ASSERT_EQ(lines.size(), 5u) << t.Read("history.txt");
  const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\t[^\t]+\t[012]\t(check|answers|movie))");
  for (const std::string& l : lines) EXPECT_TRUE(std::regex_match(l, line)) << l;
  EXPECT_EQ(t.Read("history.txt").substr(t.Read("history.txt").size() - 2), "\r\n");

  const std::vector<THistoryEntry> h = ReadHistory(dir);
  ASSERT_EQ(h.size(), 5u);
  EXPECT_EQ(h[1].Key, "ALG\\T1\\P1");  // as stored
  EXPECT_EQ(h[1].Code, 1);
  EXPECT_EQ(h[2].Source, "answers");
  EXPECT_EQ(h[4].Source, "movie");

  const auto byPage = AttemptsByPage(h);
  const TAttempts p1 = AttemptsOf(byPage, "Alg\\t1\\p1"), p3 = AttemptsOf(byPage, "alg\\t1\\p3");
  EXPECT_EQ(p1.Count, 2);
  EXPECT_TRUE(p1.Corrected());   // an error, then right
  EXPECT_FALSE(p3.Corrected());  // right, then an error
  EXPECT_FALSE(AttemptsOf(byPage, "alg\\t1\\p2").Corrected());  // right at once
  EXPECT_EQ(AttemptsOf(byPage, "absent").Count, 0);
}

TEST(ResultHistoryTest, CorrectedMeansTheLatestIsRightAfterAnEarlierError) {
  const struct {
    std::vector<int> codes;
    bool corrected;
  } cases[] = {
      {{2, 1}, true}, {{2, 2, 1}, true}, {{2, 1, 1}, true}, {{2, 0, 1}, true},
      {{1}, false},   {{1, 2}, false},   {{2, 1, 2}, false}, {{0, 1}, false}, {{}, false},
  };
  for (const auto& c : cases) {
    std::vector<THistoryEntry> h;
    for (int code : c.codes) h.push_back({"2026-01-01T00:00:00Z", "k", code, "check"});
    EXPECT_EQ(AttemptsOf(AttemptsByPage(h), "K").Corrected(), c.corrected) << ::testing::PrintToString(c.codes);
  }
}

TEST(ResultHistoryTest, LinesOutOfFormatAreLeftOutAndCounted) {
  TestFolder t;
  t.Write("history.txt",
          "2026-01-01T00:00:00Z\ta\\b\t2\tcheck\r\n"
          "torn line\r\n"
          "2026-01-01T00:00:01Z\ta\\b\t7\tcheck\r\n"
          "2026-01-01T00:00:02Z\ta\\b\t1\tcheck\textra\r\n"
          "\r\n"
          "2026-01-01T00:00:03Z\ta\\b\t1\tanswers");  // the last line without its end still counts
  size_t bad = 0;
  const std::vector<THistoryEntry> h = ReadHistory(Dir(t), &bad);
  EXPECT_EQ(bad, 3u);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[1].Time, "2026-01-01T00:00:03Z");
  EXPECT_TRUE(AttemptsOf(AttemptsByPage(h), "a\\b").Corrected());

  // A line cut short (a write that never ended) does not swallow the next.
  t.Write("history.txt", "2026-01-01T00:00:00Z\ta\t");
  StoreResult(Dir(t), "a", 1, false, TResultSource::Check);
  const std::vector<THistoryEntry> after = ReadHistory(Dir(t), &bad);
  EXPECT_EQ(bad, 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].Code, 1);

  TestFolder none;
  EXPECT_TRUE(ReadHistory(Dir(none)).empty());
}

TEST(ResultHistoryTest, AHistoryFileThatIsALinkIsRefusedAndTheResultIsNotStored) {
  TestFolder t;
  t.Write("elsewhere.txt", "secret");
  std::filesystem::create_symlink(t.path() / "elsewhere.txt", t.path() / "history.txt");
  EXPECT_THROW(StoreResult(Dir(t), "a", 1, false, TResultSource::Check), EInOutError);
  EXPECT_THROW(ReadHistory(Dir(t)), EInOutError);
  EXPECT_EQ(t.Read("elsewhere.txt"), "secret");
  EXPECT_FALSE(t.Exists("results.txt"));
}

// Four programs storing 200 attempts each at once: every attempt is one
// whole line, none is lost, and each program's lines keep their order.
TEST(ResultHistoryTest, ConcurrentWritersLoseNoLineAndTearNone) {
  TestFolder t;
  const std::string dir = Dir(t);
  constexpr int kWriters = 4, kStores = 200;
  InChildProcesses(kWriters, [&](int w) {
    // The first attempt has errors, the rest are right: results.txt keeps
    // the 2, the history gets every attempt.
    for (int k = 0; k < kStores; ++k)
      StoreResult(dir, "w" + std::to_string(w), k == 0 ? 2 : 1, false, TResultSource::Check);
  });
  size_t bad = 0;
  const std::vector<THistoryEntry> h = ReadHistory(dir, &bad);
  EXPECT_EQ(bad, 0u);
  EXPECT_EQ(SplitLines(t.Read("history.txt")).size(), size_t(kWriters * kStores));
  std::map<std::string, std::vector<int>> codes;
  for (const THistoryEntry& e : h) codes[e.Key].push_back(e.Code);
  ASSERT_EQ(codes.size(), size_t(kWriters));
  for (const auto& [key, list] : codes) {
    ASSERT_EQ(list.size(), size_t(kStores)) << key;
    EXPECT_EQ(list.front(), 2) << key;
    EXPECT_EQ(std::count(list.begin(), list.end(), 1), kStores - 1) << key;
    EXPECT_EQ(FindResult(ReadResults(dir), key), "2");
  }
}

}  // namespace
