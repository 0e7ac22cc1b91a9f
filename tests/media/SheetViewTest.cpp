// The spreadsheet form with the real view on a display (Xvfb): a sheet
// saved as a web page, whose cell colour comes from its _files folder,
// shows in the form through the player panel.
#include <QImage>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "media/MediaCourse.h"
#include "media/engine/WebSheetView.h"
#include "media/form/CnsExl.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace {

TEST(SheetView, ShowsTheSavedPageWithItsFilesFolder) {
  vexlo_test::MediaCourse course;
  const char* dir = "content/media/anim/sheet.files/";
  course.Write(std::string(dir) + "table.htm",
               "<html><head><link rel=\"stylesheet\" href=\"table_files/stl.css\"></head>"
               "<body style=\"margin:0\"><table cellspacing=0><tr><td class=xl1>7</td><td class=xl1>8</td></tr>"
               "</table></body></html>");
  course.Write(std::string(dir) + "table_files/stl.css",
               ".xl1 { background: #1E90A0; width: 300px; height: 250px; }");
  vx::InitPlayer();
  QWidget window;
  window.resize(862, 602);
  auto* player = new vx::TVexlo(&window);
  player->resize(862, 602);
  window.show();
  player->Load("table.htm", vx::FromUtf8(course.PagePath("sheet").string()), "ivanova");

  auto* form = dynamic_cast<vx::media::TfmCnsExl*>(player->Form.data());
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->Sheet, nullptr);
  auto* view = static_cast<vx::media::TWebSheetView*>(form->Sheet)->View();
  const QColor cell(0x1E, 0x90, 0xA0);
  QColor seen;
  const bool shown = QTest::qWaitFor(
      [&] {
        seen = view->grab().toImage().pixelColor(100, 100);
        return seen == cell;
      },
      60000);
  EXPECT_TRUE(shown) << "the cell shows " << seen.name().toStdString();
  EXPECT_EQ(view->geometry(), form->rect());
}

}  // namespace
