// vexlo browse [PAGE | COURSE_FOLDER] [--user USER] [--eval JS]... [--screenshot OUT.png]
//              [--pictures DIR [--sizes WxH,...]]
// The course browser: a course page (a path, a file: or http: address) or a
// course folder (its start page) in a browser window, the player controls in
// the pages. Without a page it opens the sample course (examples/course).
//
// With --eval or --screenshot it does not wait for the user: it loads the
// page, waits until it and its controls are ready, evaluates each --eval
// expression in the page in order and prints each value on its own line,
// saves a picture of the whole window and exits. A script error prints the
// error's message and exits with 1.
//
// With --pictures DIR it visits the course's start page and every page of
// its contents in turn and saves a picture of each into DIR
// (SECTION_TOPIC_PAGE.png, the start page as start.png); a page that does
// not load, or whose script reports an error, is a failure (exit 1). With
// --sizes WxH,WxH,... as well it does so once for each window size, into
// DIR/WxH/ (the screen must be large enough: make demo runs it on a large
// virtual screen), to see at a glance how the pages fit the screens schools
// have.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "browser/Automation.h"
#include "browser/BridgePage.h"
#include "browser/BrowserWindow.h"
#include "browser/StartPhases.h"
#include "platform/Wait.h"

namespace fs = std::filesystem;

namespace {

const int kPageTimeoutMs = 60000;
const int kNavigationStartMs = 300;  // how soon a navigation an expression asked for has begun

// examples/course from the current folder or the program's folder upward.
QString SampleCourse() {
  for (fs::path dir : {fs::current_path(), fs::path(QCoreApplication::applicationDirPath().toStdString())}) {
    for (; !dir.empty(); dir = dir.parent_path()) {
      fs::path c = dir / "examples" / "course";
      if (fs::is_directory(c / "content")) return QString::fromStdString(c.string());
      if (dir == dir.parent_path()) break;
    }
  }
  return {};
}

// The picture's name of a page: SECTION_TOPIC_PAGE under content/.
QString PictureName(const vx::TBrowserWindow& window, const QUrl& url) {
  fs::path file(url.toLocalFile().toStdString());
  fs::path rel = file.lexically_relative(window.CourseRoot() / "content");
  if (rel.empty() || rel.begin()->string() == "..") return QString::fromStdString(file.stem().string());
  std::string name = (rel.parent_path() / rel.stem()).generic_string();
  for (char& c : name)
    if (c == '/') c = '_';
  return QString::fromStdString(name == "index" ? "start" : name);
}

// Shows the window and lets it be drawn (as long as the screen takes to
// show it, at most a second).
void ShowAtOnce(QWidget& window) {
  window.show();
  vx::WaitUntil([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 1000);
  QCoreApplication::processEvents();
}

// The window sizes of --sizes ("1024x600,1366x768"); empty with a message
// (Russian) in `why` for a list that does not read.
std::vector<QSize> ParseSizes(const std::string& text, QString* why) {
  std::vector<QSize> sizes;
  for (const QString& part : QString::fromStdString(text).split(',')) {
    const QStringList wh = part.trimmed().toLower().split('x');
    bool okW = false, okH = false;
    const int w = wh.size() == 2 ? wh[0].toInt(&okW) : 0, h = wh.size() == 2 ? wh[1].toInt(&okH) : 0;
    if (!okW || !okH || w < 320 || h < 240 || w > 10000 || h > 10000) {
      *why = QString::fromUtf8("размер «%1» не понят: нужно ШИРИНАxВЫСОТА, от 320x240 до 10000x10000, "
                               "через запятую (1024x600,1366x768)").arg(part.trimmed().left(40));
      return {};
    }
    sizes.emplace_back(w, h);
  }
  return sizes;
}

int TakePictures(vx::TBrowserWindow& window, const QString& dirName) {
  QDir dir(dirName);
  dir.mkpath(".");
  std::vector<QUrl> pages;
  for (QTreeWidgetItemIterator it(window.tvContents); *it; ++it) {
    QVariant url = (*it)->data(0, Qt::UserRole);
    if (url.isValid()) pages.push_back(url.toUrl());
  }
  std::printf("vexlo browse: %zu page(s) of the course %s\n", pages.size(), window.CourseRoot().string().c_str());
  QStringList errors;
  QObject::connect(window.Page(), &vx::TBridgePage::ConsoleMessage, [&](const QString& text, bool error) {
    if (error) errors << text;
  });
  int failed = 0;
  for (const QUrl& page : pages) {
    errors.clear();
    window.Navigate(page);
    QString why;
    bool ok = vx::WaitPageReady(window, kPageTimeoutMs, &why);
    QString file = dir.filePath(PictureName(window, page) + ".png");
    if (ok && !vx::SaveWindowPicture(window, file)) why = "cannot save " + file, ok = false;
    if (ok && !errors.isEmpty()) why = errors.join("; "), ok = false;
    std::printf("  %s: %s\n", qPrintable(page.toLocalFile()),
                ok ? qPrintable("saved " + file) : qPrintable("FAILED: " + why));
    failed += ok ? 0 : 1;
  }
  std::printf("vexlo browse: %zd page(s) shown and saved, %d failed\n", pages.size() - size_t(failed), failed);
  return failed ? 1 : 0;
}

// The pictures of every page once for each window size, into DIR/WxH/.
int TakePicturesAtSizes(vx::TBrowserWindow& window, const QString& dirName, const std::vector<QSize>& sizes) {
  const QRect screen = window.screen()->availableGeometry();
  for (const QSize& size : sizes)
    if (size.width() > screen.width() || size.height() > screen.height()) {
      std::fprintf(stderr, "vexlo browse: окно %dx%d больше экрана (%dx%d): рисунки были бы неверны\n", size.width(),
                   size.height(), screen.width(), screen.height());
      return 2;
    }
  int status = 0;
  for (const QSize& size : sizes) {
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(QRect(screen.topLeft(), size));
    vx::WaitUntil([&] { return window.size() == size; }, 2000);
    const QString name = QString("%1x%2").arg(size.width()).arg(size.height());
    std::printf("vexlo browse: window %s\n", qPrintable(name));
    status = std::max(status, TakePictures(window, QDir(dirName).filePath(name)));
  }
  return status;
}

int RunBrowse(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user, shot, pictures, sizesText, one;
  std::vector<std::string> evals;
  vx::TakeOption(args, "--user", user);
  bool automate = vx::TakeOption(args, "--screenshot", shot);
  bool walk = vx::TakeOption(args, "--pictures", pictures);
  std::vector<QSize> sizes;
  if (vx::TakeOption(args, "--sizes", sizesText)) {
    QString why;
    sizes = ParseSizes(sizesText, &why);
    if (!walk) why = QString::fromUtf8("--sizes — размеры окна для --pictures, без --pictures не нужен");
    if (sizes.empty() || !walk) {
      std::fprintf(stderr, "vexlo browse: %s\n", qPrintable(why));
      return 2;
    }
  }
  while (vx::TakeOption(args, "--eval", one)) evals.push_back(one);
  automate = automate || !evals.empty();
  if (args.size() > 1 || (!args.empty() && args[0].rfind("--", 0) == 0)) {
    std::fprintf(stderr,
                 "usage: vexlo browse [PAGE | COURSE_FOLDER] [--user USER] [--eval JS]... [--screenshot OUT.png]"
                 " [--pictures DIR [--sizes WxH,...]]\n");
    return 2;
  }
  QString target = args.empty() ? SampleCourse() : QString::fromStdString(args[0]);
  if (target.isEmpty()) {
    std::fprintf(stderr, "vexlo browse: no page given and no sample course found (examples/course)\n");
    return 2;
  }

  // The window is on the screen before the web engine starts (the slow
  // part), its page's place blank meanwhile.
  vx::TBrowserWindow window(nullptr, true);
  if (!user.empty() && !window.SetPupil(QString::fromStdString(user))) {
    std::fprintf(stderr, "vexlo browse: invalid pupil name '%s' (one plain folder name)\n", user.c_str());
    return 2;
  }
  ShowAtOnce(window);
  vx::MarkPhase("window");
  window.StartEngine();
  vx::MarkPhase("engine");
  vx::WatchStartPhases(window);
  QUrl opened = window.Open(target);
  if (!opened.isValid()) {
    std::fprintf(stderr, "vexlo browse: nothing to open in %s\n", qPrintable(target));
    return 1;
  }
  if (!automate && !walk) return QApplication::exec();

  QString why;
  bool ready = vx::WaitPageReady(window, kPageTimeoutMs, &why);
  if (walk && !sizes.empty()) return TakePicturesAtSizes(window, QString::fromStdString(pictures), sizes);
  if (walk) return TakePictures(window, QString::fromStdString(pictures));
  if (!ready) {
    std::fprintf(stderr, "vexlo browse: %s\n", qPrintable(why));
    return 1;
  }
  // An expression that starts a navigation (location.href = ..., a click on
  // a link, history.back()) has the next one wait for the new page and its
  // controls, as the first one waited.
  bool navigating = false;
  QObject::connect(window.Page(), &QWebEnginePage::loadStarted, &window, [&navigating] { navigating = true; });
  for (const std::string& e : evals) {
    navigating = false;
    vx::TEvalResult r = vx::EvaluateInPage(*window.Page(), QString::fromStdString(e));
    if (!r.Ok) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", qPrintable(r.Text));
      return 1;
    }
    std::printf("%s\n", r.Text.toUtf8().constData());
    std::fflush(stdout);
    // A navigation the expression asked for begins within a few event turns.
    if (vx::WaitUntil([&navigating] { return navigating; }, kNavigationStartMs) &&
        !vx::WaitPageReady(window, kPageTimeoutMs, &why)) {
      std::fprintf(stderr, "vexlo browse: %s\n", qPrintable(why));
      return 1;
    }
  }
  if (!shot.empty()) {
    vx::DrawPending();
    if (!vx::SaveWindowPicture(window, QString::fromStdString(shot))) {
      std::fprintf(stderr, "vexlo browse: cannot save %s\n", shot.c_str());
      return 1;
    }
  }
  return 0;
}

const vx::TCommandRegistration reg{
    "browse", "[СТРАНИЦА | ПАПКА_КУРСА] [--user УЧЕНИК] [--eval ВЫРАЖЕНИЕ]... [--screenshot РИСУНОК.png] "
    "[--pictures ПАПКА [--sizes ШхВ,...]]",
    "открывает курс: страницы с проигрывателем, оглавление и журнал (с --eval или --screenshot загружает "
    "страницу, печатает значение каждого выражения сценария страницы, сохраняет рисунок окна и завершается; "
    "--pictures сохраняет рисунок каждой страницы курса, с --sizes — при каждом размере окна, в ПАПКА/ШхВ/)",
    vx::TCommandGroup::Pupils, &RunBrowse, true};

}  // namespace
