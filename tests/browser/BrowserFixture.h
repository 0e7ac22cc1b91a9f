// The fixture of the browser's end-to-end tests: a scratch copy of the
// sample course and a browser window showing its pages (the player control
// from the registry the test run names).
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include "browser/Automation.h"
#include "browser/BridgePage.h"
#include "browser/BrowserWindow.h"
#include "browser/PageControls.h"
#include "platform/Registry.h"
#include "support/WebWait.h"

namespace vexlo_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One scratch copy of the sample course for the whole test program, put back
// as it was before each test: the pupils' folders copied afresh, and whatever
// a test added to the course (pages, files beside content/, its settings)
// removed. Tests add files of their own; none changes the sample's files.
class TSharedCourse {
 public:
  static const fs::path& Fresh() {
    static TSharedCourse shared;
    shared.Reset();
    return shared.FCourse;
  }

 private:
  TSharedCourse()
      : FSource(fs::path(VEXLO_SOURCE_DIR) / "examples" / "course"),
        FCourse(fs::temp_directory_path() / ("vexlo-browser-" + std::to_string(::getpid()))) {
    fs::remove_all(FCourse);
    fs::copy(FSource, FCourse, fs::copy_options::recursive);
  }
  ~TSharedCourse() {
    std::error_code ec;
    fs::remove_all(FCourse, ec);
  }
  void Reset() const {
    for (const fs::directory_entry& e : fs::directory_iterator(FCourse))
      if (e.path().filename() != "content") fs::remove_all(e.path());
    fs::copy(FSource / "users", FCourse / "users", fs::copy_options::recursive);
    std::vector<fs::path> added;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(FCourse / "content"))
      if (!fs::exists(FSource / fs::relative(e.path(), FCourse), ec)) added.push_back(e.path());
    for (const fs::path& p : added) fs::remove_all(p);
  }

  fs::path FSource, FCourse;
};

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    course = TSharedCourse::Fresh();
    ForgetWindowPlace();
    window = std::make_unique<vx::TBrowserWindow>();
    window->resize(1500, 950);  // room for the player at its page's size beside the contents
    window->show();
  }
  // The window's place is remembered when it closes: each test starts afresh.
  static void ForgetWindowPlace() { vx::TRegistry().DeleteKey("Software\\Vexlo\\Browser"); }
  void TearDown() override { window.reset(); }

  fs::path Page(const std::string& rel) const { return course / "content" / rel; }

  // Opens a page (a path or an address) and waits until it and its controls are ready.
  void Open(const QString& page) {
    window->Open(page);
    QString why;
    ASSERT_TRUE(vx::WaitPageReady(*window, 30000, &why)) << why.toStdString();
  }
  void OpenPage(const std::string& rel) { Open(QString::fromStdString(Page(rel).string())); }

  vx::TEvalResult Eval(const QString& expr) { return vx::EvaluateInPage(*window->Page(), expr); }
  // The value of an expression that must not fail.
  QString Value(const QString& expr) {
    vx::TEvalResult r = Eval(expr);
    EXPECT_TRUE(r.Ok) << expr.toStdString() << ": " << r.Text.toStdString();
    return r.Text;
  }

  vx::TPageControls& Controls() { return window->Page()->Controls(); }
  QWidget* ControlWindow(const char* id = "Vexlo") { return Controls().WindowNamed(id); }

  std::string Results(const std::string& user) { return ReadFile(course / "users" / user / "results.txt"); }

  // A mouse click as the window system delivers it to a widget.
  static void Click(QWidget* w, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), b,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    }
  }

  fs::path course;
  std::unique_ptr<vx::TBrowserWindow> window;
};

}  // namespace vexlo_test
