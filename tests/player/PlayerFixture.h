// A player panel over a copy of the small test course
// (tests/data/player/course: content/alg/t1/page.htm with its exercise
// ex.tst, its hint and ex.tsb for a form that provides nothing of its own).
// The test form answers for the types "tst" and "tsb".
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/TestFolder.h"
#include "player/FormTable.h"
#include "player/Vexlo.h"
#include "TestForm.h"

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::RegisterForm<TfmCnsTest>("tst");
    vx::RegisterForm<vx::TfmCns>("tsb");
    std::filesystem::copy(std::string(VEXLO_TEST_DATA) + "/player/course", course(),
                          std::filesystem::copy_options::recursive);
    player = std::make_unique<vx::TVexlo>();
    player->resize(700, 500);
    player->show();
  }

  // The page's own address, as a page passes it.
  std::string PageUrl() const { return "file://" + course("content/alg/t1/page.htm"); }
  TfmCnsTest* Form() const { return dynamic_cast<TfmCnsTest*>(player->Form.data()); }
  // The pupil's folder and his copy of the page's folder.
  std::string UserDir(const std::string& user) const { return "users/" + user + "/"; }
  std::string WorkRel(const std::string& user, const std::string& name) const {
    return "users/" + user + "/alg/t1/page.files/" + name;
  }

  TestFolder course;
  std::unique_ptr<vx::TVexlo> player;
};
