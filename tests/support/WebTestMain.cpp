// main() for tests that show pages in Qt WebEngine: the engine's process
// set-up before the QApplication, then the GoogleTest run. Runs offscreen
// unless the environment names a platform (the browser's end-to-end tests
// run under Xvfb).
#include <QApplication>
#include <gtest/gtest.h>

#include "web/WebEngine.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  vx::web::PrepareWebEngine();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
