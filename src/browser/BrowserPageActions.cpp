// The browser window's page actions: its own context menu of the page, the
// page's zoom from the keyboard, and the local addresses it does not show.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include <array>

#include "browser/BridgePage.h"
#include "browser/BrowserWindow.h"
#include "browser/CourseTree.h"

namespace fs = std::filesystem;

namespace vx {
namespace {

// The page's zoom steps, as Ctrl+wheel knows them.
constexpr std::array<double, 17> kZoomSteps = {0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                               1.25, 1.5,  1.75, 2.0, 2.5,  3.0, 4.0, 5.0};

// The folder's start page (index.htm, index.html, any letter case), "" when none.
QString FolderPage(const fs::path& folder) {
  std::error_code ec;
  // The error_code forms keep a folder that cannot be read from throwing: the loop ends and the
  // result is "". When both names are there, the one the directory lists first wins, and that
  // order is not defined.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const QString name = QString::fromStdString(it->path().filename().string()).toLower();
    if ((name == "index.htm" || name == "index.html") && it->is_regular_file(ec))
      return QString::fromStdString(it->path().string());
  }
  return {};
}

}  // namespace

void TBrowserWindow::BuildPageActions() {
  acZoomIn = new QAction(QString::fromUtf8("Крупнее"), this);
  acZoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  acZoomOut = new QAction(QString::fromUtf8("Мельче"), this);
  acZoomOut->setShortcuts({QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Underscore)});
  acZoomReset = new QAction(QString::fromUtf8("Обычный размер"), this);
  acZoomReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  connect(acZoomIn, &QAction::triggered, this, [this] { ZoomStep(1); });
  connect(acZoomOut, &QAction::triggered, this, [this] { ZoomStep(-1); });
  connect(acZoomReset, &QAction::triggered, this, [this] { ZoomStep(0); });
  // The keys zoom the page wherever the focus is in the window, but inside a
  // control: there they are the control's own (its boards zoom with them).
  addActions({acZoomIn, acZoomOut, acZoomReset});
  // The view's focus proxy is the engine's own widget inside the view, so it is told apart from
  // the controls, which are the view's children too. Disabling the actions frees their shortcuts,
  // and the keys then reach the control.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!FView) return;  // the window is closing
    const bool inControl = now && now != FView->focusProxy() && FView->isAncestorOf(now);
    for (QAction* a : {acZoomIn, acZoomOut, acZoomReset}) a->setEnabled(!inControl);
  });
  FView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FView, &QWidget::customContextMenuRequested, this, &TBrowserWindow::ShowPageMenu);
}

void TBrowserWindow::ShowPageMenu(const QPoint& at) {
  auto* menu = new QMenu(this);
  // popup() returns at once, so the menu must outlive this call; it deletes itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The inner lambda holds the action by value because it runs only when an entry is chosen, after
  // this method has returned.
  auto page = [this](QWebEnginePage::WebAction action) { return [this, action] { FPage->triggerAction(action); }; };
  menu->addAction(QString::fromUtf8("Назад"), this, page(QWebEnginePage::Back))->setEnabled(FPage->history()->canGoBack());
  menu->addAction(QString::fromUtf8("Вперёд"), this, page(QWebEnginePage::Forward))
      ->setEnabled(FPage->history()->canGoForward());
  menu->addAction(QString::fromUtf8("Обновить"), this, page(QWebEnginePage::Reload));
  menu->addSeparator();
  const QWebEngineContextMenuRequest* request = FView->lastContextMenuRequest();
  const bool editable = request && request->isContentEditable();
  if (editable)
    menu->addAction(QString::fromUtf8("Вырезать"), this, page(QWebEnginePage::Cut))->setEnabled(FPage->hasSelection());
  menu->addAction(QString::fromUtf8("Копировать"), this, page(QWebEnginePage::Copy))->setEnabled(FPage->hasSelection());
  if (editable) menu->addAction(QString::fromUtf8("Вставить"), this, page(QWebEnginePage::Paste));
  menu->addSeparator();
  QMenu* zoom = menu->addMenu(QString::fromUtf8("Масштаб"));
  // The same actions that serve the keys: the window owns them, so they survive the menu's
  // deletion, and they are grey here while the focus is in a control.
  zoom->addActions({acZoomIn, acZoomOut, acZoomReset});
  menu->popup(FView->mapToGlobal(at));
}

// Goes to the nearest step above or below the present zoom, which need not be a step itself: from
// 1.2, up gives 1.25 and down gives 1.1. Zero gives 1.0. The 0.001 margin keeps a factor that
// differs from its step by rounding from being taken for a place between two steps.
void TBrowserWindow::ZoomStep(int direction) {
  const double now = FPage->zoomFactor();
  double next = 1.0;
  if (direction > 0) {
    next = kZoomSteps.back();
    for (double step : kZoomSteps)
      if (step > now + 0.001) {
        next = step;
        break;
      }
  } else if (direction < 0) {
    // The steps rise, so without a break the last one below the present zoom stays. At 0.25 or
    // less none matches and the first step holds.
    next = kZoomSteps.front();
    for (double step : kZoomSteps)
      if (step < now - 0.001) next = step;
  }
  FPage->setZoomFactor(next);
  statusBar()->showMessage(QString::fromUtf8("Масштаб %1%").arg(qRound(next * 100)), 3000);
}

// On true, `url` is a path that exists, rewritten to the start page when it named a folder. On
// false it is left as it came, and FRefusal holds the message shown in the status bar.
bool TBrowserWindow::CheckLocalAddress(QUrl& url) {
  const fs::path path = fs::absolute(fs::path(url.toLocalFile().toStdString())).lexically_normal();
  std::error_code ec;
  // lexically_normal only folds "." and ".." in the text, while this follows symbolic links, so a
  // link that leads into the pupils' folder is refused too. A path whose end does not exist still
  // resolves as far as it can.
  const fs::path real = fs::weakly_canonical(path, ec);
  auto refuse = [this](const QString& message) {
    FRefusal = message;
    statusBar()->showMessage(message, 8000);
    edAddress->setText(Logical(FPage->url()).toDisplayString());  // the address line keeps the page shown
    return false;
  };
  // The pupils' work and results are no page's business, nor the address line's.
  if (InPupilsFolder(path) || (!ec && InPupilsFolder(real)))
    return refuse(QString::fromUtf8("Папка учеников закрыта: её файлы в браузере не открываются."));
  // An error here counts as "not a folder" and falls through to the exists test below.
  if (fs::is_directory(path, ec)) {
    const QString index = FolderPage(path);
    if (index.isEmpty())
      return refuse(FindCourseRoot(path).empty() ? QString::fromUtf8("Это папка, а не страница.")
                                                 : QString::fromUtf8("Это папка курса, а не страница."));
    QUrl page = QUrl::fromLocalFile(index);
    // fromLocalFile gives a bare path, so the query is carried over: a folder asked for with ?n=2
    // opens its index page with ?n=2.
    page.setQuery(url.query());
    url = page;
    return true;
  }
  if (!fs::exists(path, ec))
    return refuse(QString::fromUtf8("Нет такой страницы: %1").arg(QString::fromStdString(path.string())));
  return true;
}

}  // namespace vx
