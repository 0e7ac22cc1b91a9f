// The host's row of page buttons under the player, used on a real
// construction (the geometry form).
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/TestFolder.h"
#include "geometry/form/CnsGeo.h"
#include "HostPage.h"
#include "HostBar.h"
#include "platform/Errors.h"
#include "player/Vexlo.h"

namespace {

class HostBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::string(VEXLO_TEST_DATA) + "/player/democourse", course(),
                          std::filesystem::copy_options::recursive);
    vx::InitPlayer();
    window = std::make_unique<QWidget>();
    player = new vx::TVexlo(window.get());
    player->resize(862, 602);
    bar = new vx::THostBar(player, window.get());
    bar->move(0, 602);
    window->resize(862, 650);
    window->show();
    player->Load("tri.geo", "file://" + course("content/sec/top/tri.htm"), "pupil");
  }
  vx::geo::TfmCnsGeo* Form() const { return dynamic_cast<vx::geo::TfmCnsGeo*>(player->Form.data()); }
  QString Status() const { return bar->StatusLabel->toolTip(); }

  TestFolder course;
  std::unique_ptr<QWidget> window;
  vx::TVexlo* player = nullptr;
  vx::THostBar* bar = nullptr;
};

// Вернуть that brings a step back says so, even when it was the last one.
TEST_F(HostBarTest, UndoAndRedoTellWhatHappened) {
  ASSERT_NE(Form(), nullptr);
  const size_t all = Form()->Geo->Document().Objects().size();
  QTest::mouseClick(bar->UndoButton, Qt::LeftButton);
  EXPECT_EQ(Form()->Geo->Document().Objects().size(), all - 1);
  EXPECT_EQ(Status(), QString::fromUtf8("Шаг отменён."));
  QTest::mouseClick(bar->RedoButton, Qt::LeftButton);
  EXPECT_EQ(Form()->Geo->Document().Objects().size(), all);
  EXPECT_NE(Status(), QString::fromUtf8("Возвращать нечего.")) << "the step was brought back";
  EXPECT_EQ(Status(), QString::fromUtf8("Больше возвращать нечего."));
  QTest::mouseClick(bar->RedoButton, Qt::LeftButton);
  EXPECT_EQ(Status(), QString::fromUtf8("Больше возвращать нечего."));
}

// The player tells its container whether the work changed since it was last
// loaded or saved; a save that fails leaves it changed.
TEST_F(HostBarTest, ChangedWorkIsNoticedUntilSaved) {
  EXPECT_FALSE(player->WorkChanged());
  QTest::mouseClick(bar->UndoButton, Qt::LeftButton);
  EXPECT_TRUE(player->WorkChanged()) << "a step taken back changes the work";
  QTest::mouseClick(bar->SaveButton, Qt::LeftButton);
  EXPECT_FALSE(player->WorkChanged()) << "saved";

  QTest::mouseClick(bar->UndoButton, Qt::LeftButton);
  const std::filesystem::path work = course.path() / "users/pupil/sec/top/tri.files/tri.geo";
  ASSERT_TRUE(std::filesystem::exists(work));
  std::filesystem::remove(work);
  std::filesystem::create_symlink(course.path() / "elsewhere.geo", work);  // a save must refuse this
  EXPECT_THROW(player->SaveWork(), EVexloError);
  EXPECT_TRUE(player->WorkChanged()) << "a failed save is no saved work";
}

// A page's task text and the buttons its script puts under the player.
TEST(HostPageTest, TaskTextAndButtonsOfAPage) {
  const std::string course = std::string(VEXLO_SOURCE_DIR) + "/examples/course/content/";
  vx::TPageTexts polygons = vx::ReadPageTexts(course + "polygons/figures/figure.htm");
  EXPECT_EQ(polygons.Buttons, (QStringList{"check", "save"}));
  vx::TPageTexts median = vx::ReadPageTexts(course + "geometry/constructions/median.htm");
  EXPECT_EQ(median.Buttons.size(), 6);
  EXPECT_TRUE(median.Task.startsWith(QString::fromUtf8("Постройте медиану"))) << median.Task.toStdString();
  EXPECT_FALSE(median.Task.contains('<'));
}

}  // namespace
