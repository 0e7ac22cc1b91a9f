// The pupil's results file: the store rules, its failures, and that it is
// never half-written and never loses keys when players store at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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
  StoreResult(dir, "alg\\t1\\p1", 2, false);
  StoreResult(dir, "alg\\t1\\p2", 1, false);
  EXPECT_EQ(t.Read("results.txt"), "alg\\t1\\p1=2\r\nalg\\t1\\p2=1\r\n");

  StoreResult(dir, "ALG\\T1\\P1", 1, false);  // not forced: 2 stays
  EXPECT_EQ(FindResult(ReadResults(dir), "alg\\t1\\p1"), "2");
  StoreResult(dir, "alg\\t1\\p2", 2, false);  // a higher code replaces
  EXPECT_EQ(FindResult(ReadResults(dir), "alg\\t1\\p2"), "2");
  StoreResult(dir, "Alg\\T1\\P1", 1, true);   // forced: replaces, the key keeps its spelling
  StoreResult(dir, "alg\\t1\\p3", 0, false);  // a new key goes to the end
  EXPECT_EQ(t.Read("results.txt"), "alg\\t1\\p1=1\r\nalg\\t1\\p2=2\r\nalg\\t1\\p3=0\r\n");
}

TEST(ResultStoreTest, KeepsOtherLinesAndFindsTheFirstMatch) {
  TestFolder t;
  t.Write("results.txt", "# note\nx\\y=1\nx\\y=2\n" + Cp("тема\\урок") + "=0");
  StoreResult(Dir(t), "X\\Y", 2, false);
  StoreResult(Dir(t), Cp("ТЕМА\\УРОК"), 1, false);  // keys compare without case, Cyrillic too
  EXPECT_EQ(t.Read("results.txt"), "# note\r\nx\\y=2\r\nx\\y=2\r\n" + Cp("тема\\урок") + "=1\r\n");
  EXPECT_EQ(FindResult(ReadResults(Dir(t)), "x\\Y"), "2");
  EXPECT_EQ(FindResult(ReadResults(Dir(t)), "absent"), "");
}

TEST(ResultStoreTest, FailuresLeaveTheFileAsItWas) {
  TestFolder t;
  EXPECT_THROW(StoreResult(t("missing") + "/", "a", 1, false), EInOutError);
  EXPECT_FALSE(t.Exists("missing"));

  t.Write("results.txt", "a=1\r\nb=x\r\n");
  EXPECT_THROW(StoreResult(Dir(t), "b", 2, false), EConvertError);
  EXPECT_EQ(t.Read("results.txt"), "a=1\r\nb=x\r\n");
  StoreResult(Dir(t), "a", 2, false);  // other keys still work
  EXPECT_EQ(t.Read("results.txt"), "a=2\r\nb=x\r\n");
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
      for (int k = 0; k < kKeys; ++k) StoreResult(dir, std::string(1, prefix) + std::to_string(k), std::uint8_t(r % 3), true);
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
  std::vector<pid_t> children;
  for (char prefix : {'p', 'q', 'r'}) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int rc = 0;
      try {
        for (int k = 0; k < kKeys; ++k) StoreResult(dir, std::string(1, prefix) + std::to_string(k), 1, false);
      } catch (...) {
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
  auto lines = ReadResults(dir);
  EXPECT_EQ(lines.size(), size_t(3 * kKeys));
  for (char prefix : {'p', 'q', 'r'})
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(FindResult(lines, std::string(1, prefix) + std::to_string(k)), "1");
}

}  // namespace
