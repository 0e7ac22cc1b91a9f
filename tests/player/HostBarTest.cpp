// The host's row of page buttons under the player, used on a real
// construction (the geometry form).
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/TestFolder.h"
#include "geometry/form/CnsGeo.h"
#include "player/HostBar.h"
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
  QString Status() const { return bar->lbStatus->text(); }

  TestFolder course;
  std::unique_ptr<QWidget> window;
  vx::TVexlo* player = nullptr;
  vx::THostBar* bar = nullptr;
};

// Вернуть that brings a step back says so, even when it was the last one.
TEST_F(HostBarTest, UndoAndRedoTellWhatHappened) {
  ASSERT_NE(Form(), nullptr);
  const size_t all = Form()->Geo->Document().Objects().size();
  QTest::mouseClick(bar->btUndo, Qt::LeftButton);
  EXPECT_EQ(Form()->Geo->Document().Objects().size(), all - 1);
  EXPECT_EQ(Status(), QString::fromUtf8("Шаг отменён."));
  QTest::mouseClick(bar->btRedo, Qt::LeftButton);
  EXPECT_EQ(Form()->Geo->Document().Objects().size(), all);
  EXPECT_NE(Status(), QString::fromUtf8("Возвращать нечего.")) << "the step was brought back";
  EXPECT_EQ(Status(), QString::fromUtf8("Больше возвращать нечего."));
  QTest::mouseClick(bar->btRedo, Qt::LeftButton);
  EXPECT_EQ(Status(), QString::fromUtf8("Больше возвращать нечего."));
}

}  // namespace
