/*
 * Checks a registry kept in files and located through environment variables: values and keys
 * survive from one TRegistry object to the next, and a machine-wide file is read behind the user's
 * own. The fixture names a fresh file in VEXLO_REGISTRY before each test, so that the real
 * settings are not touched. Writers are closed or go out of scope before another object reads. The
 * last test replaces these variables step by step, and the order of those steps decides which file
 * is read or written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Registry.h"
#include "platform/Text.h"

using namespace vx;

namespace {
struct RegistryFile : ::testing::Test {
  std::string file;
  void SetUp() override {
    // The process id keeps test programs running side by side from sharing a file. A leftover of
    // that name is deleted next, because the tests expect to start without any keys.
    file = (std::filesystem::temp_directory_path() / ("vexlo-reg-" + std::to_string(::getpid()) + ".ini")).string();
    std::filesystem::remove(file);
    setenv("VEXLO_REGISTRY", file.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove(file); }
};
}  // namespace

TEST_F(RegistryFile, ValuesLiveInTheNamedFile) {
  EXPECT_EQ(TRegistry::Location(), file);
  {
    // This object is gone before the checks below, so the values read there come from the file and
    // not from its memory.
    TRegistry r(TRegistry::Root::ClassesRoot);
    EXPECT_FALSE(r.OpenKey("CLSID\\{ABC}", false));  // not created
    ASSERT_TRUE(r.OpenKey("CLSID\\{ABC}\\InprocServer32", true));
    // The empty name stands for the key's default value. The "a/b" name and the Cyrillic value
    // further down check that separators and non-ASCII text survive storage.
    r.WriteString("", "/opt/vexlo/VexloXControl1.ocx");
    r.WriteString("ThreadingModel", "Apartment");
    r.WriteString("a/b", Cp("значение"));
  }
  EXPECT_TRUE(std::filesystem::exists(file));
  TRegistry r(TRegistry::Root::ClassesRoot);
  ASSERT_TRUE(r.OpenKey("CLSID\\{ABC}\\InprocServer32", false));
  EXPECT_EQ(r.ReadString(""), "/opt/vexlo/VexloXControl1.ocx");
  EXPECT_EQ(r.ReadString("ThreadingModel"), "Apartment");
  EXPECT_EQ(r.ReadString("a/b"), Cp("значение"));
  EXPECT_EQ(r.ReadString("missing"), "");
  // Reading a missing value gives "", just like a value that is stored empty; ValueExists tells
  // the two apart.
  EXPECT_FALSE(r.ValueExists("missing"));
  // Roots are separate.
  TRegistry lm(TRegistry::Root::LocalMachine);
  EXPECT_FALSE(lm.OpenKey("CLSID\\{ABC}", false));
}

TEST_F(RegistryFile, DeletingAKeyRemovesItsSubkeys) {
  TRegistry r(TRegistry::Root::ClassesRoot);
  ASSERT_TRUE(r.OpenKey("CLSID\\{X}\\InprocServer32", true));
  r.WriteString("", "lib");
  r.CloseKey();
  ASSERT_TRUE(r.OpenKey("CLSID\\{X}", false));
  EXPECT_EQ(r.SubKeys(), std::vector<std::string>{"InprocServer32"});
  // The full path is given although this very key is open, so it counts from the root and not from
  // the open key. A second deletion, below, returns false because nothing is left.
  EXPECT_TRUE(r.DeleteKey("CLSID\\{X}"));
  EXPECT_FALSE(r.KeyExists("CLSID\\{X}\\InprocServer32"));
  EXPECT_FALSE(r.DeleteKey("CLSID\\{X}"));
}

// A package installed by root registers the control in the machine-wide file;
// every user reads it there until his own file says otherwise. It is never
// written through a user's registry.
TEST_F(RegistryFile, TheMachineWideFileIsReadBehindTheUsersOwn) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(file).replace_extension(".d");
  fs::create_directories(dir);
  const std::string machine = (dir / "machine.ini").string();
  // The machine-wide file is first filled through VEXLO_REGISTRY, as an ordinary registry of its
  // own, since later it is only read.
  setenv("VEXLO_REGISTRY", machine.c_str(), 1);
  {
    TRegistry r(TRegistry::Root::ClassesRoot);
    ASSERT_TRUE(r.OpenKey("CLSID\\{M}\\InprocServer32", true));
    r.WriteString("", "/usr/lib/vexlo/VexloXControl1.ocx");
    r.WriteString("ThreadingModel", "Apartment");
  }
  // While this variable is set it overrides the other locations, so it has to go before the two
  // below can take effect.
  unsetenv("VEXLO_REGISTRY");
  // Moves the user's own file into the test's folder, so the write below does not reach the real
  // user's settings.
  setenv("XDG_CONFIG_HOME", (dir / "home").c_str(), 1);
  setenv("VEXLO_SYSTEM_REGISTRY", machine.c_str(), 1);
  EXPECT_EQ(TRegistry::SystemLocation(), machine);
  {
    TRegistry r(TRegistry::Root::ClassesRoot);
    EXPECT_TRUE(r.KeyExists("CLSID\\{M}"));
    // The key exists only in the machine-wide file so far, yet it opens without being created.
    ASSERT_TRUE(r.OpenKey("CLSID\\{M}\\InprocServer32", false));
    EXPECT_EQ(r.ReadString(""), "/usr/lib/vexlo/VexloXControl1.ocx");
    r.WriteString("ThreadingModel", "Both");  // the user's own file
    EXPECT_EQ(r.ReadString("ThreadingModel"), "Both");
  }
  // Reads the machine-wide file on its own: it still says "Apartment", so "Both" was stored
  // elsewhere.
  setenv("VEXLO_REGISTRY", machine.c_str(), 1);
  {
    TRegistry r(TRegistry::Root::ClassesRoot);
    ASSERT_TRUE(r.OpenKey("CLSID\\{M}\\InprocServer32", false));
    EXPECT_EQ(r.ReadString("ThreadingModel"), "Apartment");
  }
  // With VEXLO_REGISTRY set, nothing else is consulted.
  EXPECT_EQ(TRegistry::SystemLocation(), "");
  // The environment belongs to the whole process, so these variables would otherwise reach later
  // tests and point to a deleted folder.
  unsetenv("VEXLO_SYSTEM_REGISTRY");
  unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(dir);
}
