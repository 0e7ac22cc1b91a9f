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
    file = (std::filesystem::temp_directory_path() / ("vexlo-reg-" + std::to_string(::getpid()) + ".ini")).string();
    std::filesystem::remove(file);
    setenv("VEXLO_REGISTRY", file.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove(file); }
};
}  // namespace

TEST_F(RegistryFile, ValuesLiveInTheNamedFile) {
  EXPECT_EQ(Registry::Location(), file);
  {
    Registry r(Registry::Root::ClassesRoot);
    EXPECT_FALSE(r.OpenKey("CLSID\\{ABC}", false));  // not created
    ASSERT_TRUE(r.OpenKey("CLSID\\{ABC}\\InprocServer32", true));
    r.WriteString("", "/opt/vexlo/VexloXControl1.ocx");
    r.WriteString("ThreadingModel", "Apartment");
    r.WriteString("a/b", Cp("значение"));
  }
  EXPECT_TRUE(std::filesystem::exists(file));
  Registry r(Registry::Root::ClassesRoot);
  ASSERT_TRUE(r.OpenKey("CLSID\\{ABC}\\InprocServer32", false));
  EXPECT_EQ(r.ReadString(""), "/opt/vexlo/VexloXControl1.ocx");
  EXPECT_EQ(r.ReadString("ThreadingModel"), "Apartment");
  EXPECT_EQ(r.ReadString("a/b"), Cp("значение"));
  EXPECT_EQ(r.ReadString("missing"), "");
  EXPECT_FALSE(r.ValueExists("missing"));
  // Roots are separate.
  Registry lm(Registry::Root::LocalMachine);
  EXPECT_FALSE(lm.OpenKey("CLSID\\{ABC}", false));
}

TEST_F(RegistryFile, DeletingAKeyRemovesItsSubkeys) {
  Registry r(Registry::Root::ClassesRoot);
  ASSERT_TRUE(r.OpenKey("CLSID\\{X}\\InprocServer32", true));
  r.WriteString("", "lib");
  r.CloseKey();
  ASSERT_TRUE(r.OpenKey("CLSID\\{X}", false));
  EXPECT_EQ(r.SubKeys(), std::vector<std::string>{"InprocServer32"});
  EXPECT_TRUE(r.DeleteKey("CLSID\\{X}"));
  EXPECT_FALSE(r.KeyExists("CLSID\\{X}\\InprocServer32"));
  EXPECT_FALSE(r.DeleteKey("CLSID\\{X}"));
}
