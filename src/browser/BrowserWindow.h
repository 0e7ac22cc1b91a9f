// TBrowserWindow: the course browser's window. A tool bar (Назад, Вперёд,
// Начало: the course's start page, Обновить, Журнал: the class journal of
// the course, the address line, «Ученик:»
// with the course's pupils and a new name typed in), the course's contents
// at the side (sections, topics and pages, each page by its title; a
// section's own page content/SECTION/index.htm names it, and a section of
// one topic shows its pages without the topic) and the
// page itself with its controls (TBridgePage).
//
// The pupil reaches the pages as the course expects, in the address:
// PAGE.htm?user=USER. Every page of the course the window opens gets the
// current pupil's name; a page that names another pupil itself (the start
// page's choice, or a page gone back to) makes him the current one. The
// current pupil shows the same in «Ученик:», the address and the status bar.
// A course whose course.ini says "pupils = login" (CourseSettings.h) has the
// computer's login name as its one pupil: no page or address changes him.
//
// Addresses the window does not show: a folder (its index.htm instead, else
// «Это папка курса, а не страница»), a missing file, and anything under a
// course's users/ folder. The page's context menu is the window's own
// (Назад, Вперёд, Обновить, Копировать, Масштаб); Ctrl+plus, Ctrl+minus and
// Ctrl+0 zoom the page.
#pragma once
#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

#include <filesystem>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWebEngineView;

namespace vx {

namespace web {
class TSiteScheme;
}
class TBridgePage;

class TBrowserWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The web engine behind the page (its start is the slow part of the
  // program's) is started at once, or with engineLater by StartEngine, so
  // that the window can be on the screen first.
  explicit TBrowserWindow(QWidget* parent = nullptr, bool engineLater = false);
  ~TBrowserWindow() override;
  // Makes the page's view and starts the engine (once; Navigate does it
  // too). View() and Page() are null before.
  void StartEngine();

  // Opens a page (a path, a file: or http: address) or a course folder (its
  // start page, else its first page). The course of a local page fills the
  // contents and the pupils. Returns the address opened.
  QUrl Open(const QString& pageOrFolder);
  // False (with a message in the status bar) for an address the window does
  // not show.
  bool Navigate(const QUrl& url);
  // The current pupil ("" for none); setting it reloads the current page
  // with the new name. An invalid name is refused (false) with a message.
  QString Pupil() const { return FPupil; }
  bool SetPupil(const QString& name);

  // The address with the current pupil's name (user=...) when it is a page
  // of the course, unchanged otherwise.
  QUrl WithPupil(const QUrl& url) const;
  const std::filesystem::path& CourseRoot() const { return FRoot; }
  // The page shown: a local page by its file: address (the engine has it
  // served), any other as it is.
  QUrl PageAddress() const;

  // Before the page is left (another page, back, forward, reload, another
  // pupil, closing the window): the pupil's work that changed since it was
  // last loaded or saved is saved through each control (never in web mode,
  // where nothing is kept), and the status bar says «Работа сохранена». A
  // save that fails asks «Работа не сохранена: … Уйти со страницы?»; false
  // when the pupil stays.
  bool KeepWork();

  QWebEngineView* View() const { return FView; }
  TBridgePage* Page() const { return FPage; }

  // Components.
  QAction* acBack = nullptr;
  QAction* acForward = nullptr;
  QAction* acHome = nullptr;
  QAction* acReload = nullptr;
  QAction* acJournal = nullptr;  // «Журнал»: the class journal of the course
  QAction* acZoomIn = nullptr;
  QAction* acZoomOut = nullptr;
  QAction* acZoomReset = nullptr;
  QLineEdit* edAddress = nullptr;
  QComboBox* cbPupil = nullptr;
  QLabel* lbPupil = nullptr;  // the status bar's «Ученик: …»
  QTreeWidget* tvContents = nullptr;

 signals:
  void PupilChanged(const QString& name);

 private:
  void BuildToolBar();
  void PageAction(QWebEnginePage::WebAction action);
  void BuildContents();
  void FillContents();
  void FillPupils();
  void LoadCourse(const std::filesystem::path& root);
  bool InCourse(const QUrl& url) const;
  // A served address as the file: address of the page; any other as it is.
  QUrl Logical(const QUrl& url) const;
  // A local page's served address (its folder of pages served from now on);
  // empty when the engine is not there yet.
  // newSite: a page of a folder not served yet may be served (the window's
  // own choice, never a page's link).
  QUrl ServedAddress(const QUrl& fileUrl, bool newSite);
  // A navigation of the page: adds the pupil, adopts one the address names;
  // an address the window does not show becomes empty (refused).
  bool Filter(QUrl& url, bool byWindow = false);
  void AdoptPupil(const QUrl& url);
  // The current pupil in the box (and its list), the status bar.
  void ShowPupil();
  void SetPupilBoxEditable(bool editable);
  void RefusePupil(const QString& message);

  // BrowserPageActions.cpp: the page's menu, zoom, local addresses.
  void BuildPageActions();
  void ShowPageMenu(const QPoint& at);
  void ZoomStep(int direction);
  // False (with a message) for a local address the window does not show; a
  // folder's address becomes its index.htm.
  bool CheckLocalAddress(QUrl& url);

  void acHomeClick();
  void acJournalClick();
  void edAddressReturn();
  void cbPupilChange();
  void tvContentsActivate(QTreeWidgetItem* item);
  void PageUrlChanged(const QUrl& url);
  void closeEvent(QCloseEvent* e) override;

  QWebEngineView* FView = nullptr;
  web::TSiteScheme* FSites = nullptr;  // the local pages the engine is served
  TBridgePage* FPage = nullptr;
  std::filesystem::path FRoot;
  QUrl FStart;
  QString FWebHost;  // a course opened from a web address: its host and port
  QString FPupil;
  bool FPupilIsLogin = false;  // the course fixes the pupil to the login name
  QStringList FSessionPupils;  // pupils named since the window opened
  QString FRefusal;  // why the window refused the navigation under way
  bool FWorkSaved = false;  // work was saved on leaving the page before this one
};

}  // namespace vx
