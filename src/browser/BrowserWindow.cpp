#include "browser/BrowserWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include "browser/BridgePage.h"
#include "browser/PageControls.h"
#include "control/host/ControlSite.h"
#include "platform/Errors.h"
#include "platform/QtText.h"
#include "browser/CourseTree.h"
#include "journal/Journal.h"
#include "web/WebEngine.h"

namespace fs = std::filesystem;

namespace vx {
namespace {

QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

bool IsWeb(const QUrl& url) { return url.scheme() == "http" || url.scheme() == "https"; }

// A command-line page or folder as an address.
QUrl AddressOf(const QString& arg) {
  QUrl url(arg);
  if (url.isValid() && (IsWeb(url) || url.scheme() == "file")) return url;
  return QUrl::fromLocalFile(QFileInfo(arg).absoluteFilePath());
}

}  // namespace

TBrowserWindow::TBrowserWindow(QWidget* parent, bool engineLater) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8("Vexlo — курс"));
  // The page's place, empty until the engine is there.
  auto* blank = new QWidget(this);
  blank->setAutoFillBackground(true);
  blank->setPalette(QPalette(Qt::white));
  setCentralWidget(blank);
  BuildToolBar();
  BuildContents();
  resize(1280, 860);
  if (!engineLater) StartEngine();
}

void TBrowserWindow::StartEngine() {
  if (FView) return;
  FView = web::CreateView(this, web::CreateProfile(this, "course"));
  FPage = new TBridgePage(FView->page()->profile(), FView);
  QWebEnginePage* old = FView->page();
  FView->setPage(FPage);
  delete old;
  FPage->SetNavigationFilter([this](QUrl& url) { return Filter(url); });
  FPage->SetLeaveGuard([this] { return KeepWork(); });
  // A course page loads files of its own course only, and nothing of the
  // pupils' folders; a web page no local file at all.
  web::ConfineLocalFiles(FPage, [](const QUrl& page, const QString& file) {
    return page.isLocalFile() && PageMayLoad(fs::path(page.toLocalFile().toStdString()), fs::path(file.toStdString()));
  });
  setCentralWidget(FView);
  connect(FPage, &QWebEnginePage::urlChanged, this, &TBrowserWindow::PageUrlChanged);
  connect(FPage, &QWebEnginePage::titleChanged, this, [this](const QString& t) {
    setWindowTitle((t.isEmpty() ? QString() : t + QString::fromUtf8(" — ")) + QString::fromUtf8("Vexlo"));
  });
  connect(FPage, &QWebEnginePage::loadProgress, this, [this](int p) {
    if (p < 100) statusBar()->showMessage(QString::fromUtf8("Загрузка… %1%").arg(p));
  });
  connect(FPage, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    const QString done = FWorkSaved ? QString::fromUtf8("Работа сохранена") : QString::fromUtf8("Готово");
    FWorkSaved = false;
    statusBar()->showMessage(ok ? done : QString::fromUtf8("Страница не загружена"), 5000);
  });
  connect(FPage, &QWebEnginePage::linkHovered, this, [this](const QString& link) { statusBar()->showMessage(link); });
}

TBrowserWindow::~TBrowserWindow() {
  delete FView;  // the page (and its controls) before the profile it belongs to
}

void TBrowserWindow::BuildToolBar() {
  QToolBar* bar = addToolBar(QString::fromUtf8("Навигация"));
  bar->setMovable(false);
  acBack = bar->addAction(QString::fromUtf8("◀ Назад"), this, [this] { PageAction(QWebEnginePage::Back); });
  acForward = bar->addAction(QString::fromUtf8("Вперёд ▶"), this, [this] { PageAction(QWebEnginePage::Forward); });
  acHome = bar->addAction(QString::fromUtf8("Начало"), this, &TBrowserWindow::acHomeClick);
  acHome->setToolTip(QString::fromUtf8("Начальная страница курса"));
  acReload = bar->addAction(QString::fromUtf8("Обновить"), this, [this] { PageAction(QWebEnginePage::Reload); });
  acBack->setShortcut(QKeySequence::Back);
  acForward->setShortcut(QKeySequence::Forward);
  acReload->setShortcut(QKeySequence::Refresh);
  acHome->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
  acBack->setEnabled(false);
  acForward->setEnabled(false);
  acJournal = bar->addAction(QString::fromUtf8("Журнал"), this, &TBrowserWindow::acJournalClick);
  acJournal->setToolTip(QString::fromUtf8("Журнал класса: результаты и ответы всех учеников курса"));
  edAddress = new QLineEdit(bar);
  edAddress->setPlaceholderText(QString::fromUtf8("Адрес страницы"));
  connect(edAddress, &QLineEdit::returnPressed, this, &TBrowserWindow::edAddressReturn);
  bar->addWidget(edAddress);
  bar->addWidget(new QLabel(QString::fromUtf8("  Ученик: "), bar));
  cbPupil = new QComboBox(bar);
  cbPupil->setEditable(true);
  cbPupil->setMinimumWidth(160);
  cbPupil->setInsertPolicy(QComboBox::NoInsert);
  cbPupil->lineEdit()->setPlaceholderText(QString::fromUtf8("имя ученика"));
  connect(cbPupil, &QComboBox::textActivated, this, &TBrowserWindow::cbPupilChange);
  connect(cbPupil->lineEdit(), &QLineEdit::editingFinished, this, &TBrowserWindow::cbPupilChange);
  bar->addWidget(cbPupil);
}

void TBrowserWindow::PageAction(QWebEnginePage::WebAction action) {
  if (FPage) FPage->triggerAction(action);
}

void TBrowserWindow::BuildContents() {
  auto* dock = new QDockWidget(QString::fromUtf8("Содержание"), this);
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
  tvContents = new QTreeWidget(dock);
  tvContents->setHeaderHidden(true);
  tvContents->setMinimumWidth(250);
  connect(tvContents, &QTreeWidget::itemActivated, this, &TBrowserWindow::tvContentsActivate);
  connect(tvContents, &QTreeWidget::itemClicked, this, &TBrowserWindow::tvContentsActivate);
  dock->setWidget(tvContents);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
}

void TBrowserWindow::LoadCourse(const fs::path& root) {
  if (root == FRoot) return;
  FRoot = root;
  FillContents();
  FillPupils();
}

void TBrowserWindow::FillContents() {
  tvContents->clear();
  if (FRoot.empty()) return;
  TCourse course = ReadCourse(FRoot);
  FStart = course.startPage.empty() ? QUrl() : QUrl::fromLocalFile(QString::fromStdString(course.startPage.string()));
  if (FStart.isValid()) {
    auto* item = new QTreeWidgetItem(tvContents, {course.title.empty() ? QString::fromUtf8("Начало") : U(course.title)});
    item->setData(0, Qt::UserRole, FStart);
  }
  for (const TCourseSection& s : course.sections) {
    auto* section = new QTreeWidgetItem(tvContents, {U(s.title)});
    fs::path sectionPage = FRoot / "content" / s.name / "index.htm";
    if (fs::is_regular_file(sectionPage))
      section->setData(0, Qt::UserRole, QUrl::fromLocalFile(QString::fromStdString(sectionPage.string())));
    for (const TCourseTopic& t : s.topics) {
      // A section of one topic shows its pages itself.
      auto* topic = s.topics.size() == 1 ? section : new QTreeWidgetItem(section, {U(t.title)});
      fs::path topicPage = FRoot / "content" / s.name / t.name / "index.htm";
      if (topic != section && fs::is_regular_file(topicPage))
        topic->setData(0, Qt::UserRole, QUrl::fromLocalFile(QString::fromStdString(topicPage.string())));
      for (const TCoursePage& p : t.pages) {
        auto* page = new QTreeWidgetItem(topic, {U(p.title)});
        page->setData(0, Qt::UserRole, QUrl::fromLocalFile(QString::fromStdString(p.file.string())));
        page->setToolTip(0, QString::fromStdString((s.name + "/" + t.name + "/" + p.file.filename().string())));
      }
    }
  }
  tvContents->expandAll();
  if (!FStart.isValid()) {  // no start page: the first page of the contents
    for (QTreeWidgetItemIterator it(tvContents); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).isValid()) {
        FStart = (*it)->data(0, Qt::UserRole).toUrl();
        break;
      }
  }
}

void TBrowserWindow::FillPupils() {
  QSignalBlocker quiet(cbPupil);
  cbPupil->clear();
  if (!FRoot.empty())
    for (const std::string& name : CoursePupils(FRoot)) cbPupil->addItem(U(name));
  cbPupil->setCurrentText(FPupil);
}

QUrl TBrowserWindow::Open(const QString& pageOrFolder) {
  QUrl url = AddressOf(pageOrFolder);
  if (url.isLocalFile()) {
    fs::path local(url.toLocalFile().toStdString());
    LoadCourse(FindCourseRoot(local));
    std::error_code ec;
    if (fs::is_directory(local, ec)) {
      if (!FStart.isValid()) {
        statusBar()->showMessage(QString::fromUtf8("В папке нет курса: %1").arg(pageOrFolder));
        return {};
      }
      url = FStart;
    }
  } else if (IsWeb(url)) {
    FWebHost = url.authority();
    if (!FStart.isValid()) FStart = url;
  }
  url = WithPupil(url);
  Navigate(url);
  return url;
}

void TBrowserWindow::Navigate(const QUrl& url) {
  StartEngine();
  QUrl u = url;
  Filter(u);
  edAddress->setText(u.toDisplayString());
  FPage->load(u);
}

bool TBrowserWindow::InCourse(const QUrl& url) const {
  if (IsWeb(url)) return !FWebHost.isEmpty() && url.authority() == FWebHost;
  if (!url.isLocalFile() || FRoot.empty()) return false;
  QString path = url.toLocalFile();
  QString content = QString::fromStdString((FRoot / "content").string()) + "/";
  return path.startsWith(content) || path == QString::fromStdString((FRoot / "index.htm").string());
}

QUrl TBrowserWindow::WithPupil(const QUrl& url) const {
  if (FPupil.isEmpty() || !InCourse(url)) return url;
  QUrlQuery q(url);
  if (q.queryItemValue("user", QUrl::FullyDecoded) == FPupil) return url;
  q.removeAllQueryItems("user");
  q.addQueryItem("user", QString::fromUtf8(QUrl::toPercentEncoding(FPupil)));
  QUrl out = url;
  out.setQuery(q);
  return out;
}

void TBrowserWindow::AdoptPupil(const QUrl& url) {
  if (!InCourse(url)) return;
  QString named = QUrlQuery(url).queryItemValue("user", QUrl::FullyDecoded);
  if (named.isEmpty() || named == FPupil || !IsPupilName(named.toStdString())) return;
  FPupil = named;
  QSignalBlocker quiet(cbPupil);
  cbPupil->setCurrentText(FPupil);
  emit PupilChanged(FPupil);
}

bool TBrowserWindow::Filter(QUrl& url) {
  AdoptPupil(url);
  QUrl changed = WithPupil(url);
  bool differs = changed != url;
  url = changed;
  return differs;
}

bool TBrowserWindow::KeepWork() {
  if (!FPage) return true;  // no page yet
  const TPageControls& controls = FPage->Controls();
  for (int i = 0; i < controls.Count(); ++i) {
    const ComPtr<IVexloXHost> host = controls.Site(i)->Host();
    VARIANT_BOOL changed = VARIANT_TRUE;
    if (!host || (SUCCEEDED(host->WorkChanged(&changed)) && changed == VARIANT_FALSE)) continue;
    BSTR failure = nullptr;
    const HRESULT hr = host->SaveWork(&failure);
    const QString why = failure ? QString::fromUtf16(failure, SysStringLen(failure)) : QString();
    SysFreeString(failure);
    if (SUCCEEDED(hr)) {
      FWorkSaved = true;
      statusBar()->showMessage(QString::fromUtf8("Работа сохранена"), 5000);
      continue;
    }
    const auto answer = QMessageBox::question(
        this, windowTitle(), QString::fromUtf8("Работа не сохранена: %1\nУйти со страницы?").arg(why),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
  }
  return true;
}

void TBrowserWindow::closeEvent(QCloseEvent* e) {
  if (!KeepWork()) {
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
}

bool TBrowserWindow::SetPupil(const QString& nameIn) {
  QString name = nameIn.trimmed();
  if (name == FPupil) return true;
  if (!name.isEmpty() && !IsPupilName(name.toStdString())) {
    statusBar()->showMessage(
        QString::fromUtf8("Недопустимое имя ученика «%1»: это должно быть одно имя папки, без «\\», «/», «:» и «..».")
            .arg(name),
        8000);
    QSignalBlocker quiet(cbPupil);
    cbPupil->setCurrentText(FPupil);
    return false;
  }
  // The work of the pupil so far is kept before the page changes hands.
  if (!KeepWork()) {
    QSignalBlocker quiet(cbPupil);
    cbPupil->setCurrentText(FPupil);
    return false;
  }
  FPupil = name;
  {
    QSignalBlocker quiet(cbPupil);
    cbPupil->setCurrentText(FPupil);
  }
  emit PupilChanged(FPupil);
  QUrl current = FPage ? FPage->url() : QUrl();
  if (current.isValid() && InCourse(current)) {
    QUrlQuery q(current);
    q.removeAllQueryItems("user");
    current.setQuery(q);
    Navigate(current);
  }
  return true;
}

void TBrowserWindow::acHomeClick() {
  if (FStart.isValid()) Navigate(FStart);
}

void TBrowserWindow::acJournalClick() {
  if (FRoot.empty()) {
    statusBar()->showMessage(QString::fromUtf8("Журнал есть только у курса, открытого с диска."), 5000);
    return;
  }
  try {
    // Written into the player's temporary folder, never into the course.
    std::filesystem::path page = WriteJournalPage(FRoot.string());
    Navigate(QUrl::fromLocalFile(QString::fromStdString(page.string())));
  } catch (const EVexloError& e) {
    statusBar()->showMessage(ToQString(e.what()), 8000);
  }
}

void TBrowserWindow::edAddressReturn() {
  QString text = edAddress->text().trimmed();
  if (text.isEmpty()) return;
  QUrl url = QUrl::fromUserInput(text, QString(), QUrl::AssumeLocalFile);
  if (url.isLocalFile()) LoadCourse(FindCourseRoot(fs::path(url.toLocalFile().toStdString())));
  Navigate(url);
}

void TBrowserWindow::cbPupilChange() { SetPupil(cbPupil->currentText()); }

void TBrowserWindow::tvContentsActivate(QTreeWidgetItem* item) {
  QVariant url = item ? item->data(0, Qt::UserRole) : QVariant();
  if (url.isValid()) Navigate(url.toUrl());
}

void TBrowserWindow::PageUrlChanged(const QUrl& url) {
  edAddress->setText(url.toDisplayString());
  acBack->setEnabled(FPage->history()->canGoBack());
  acForward->setEnabled(FPage->history()->canGoForward());
  // The contents show the page being read.
  QUrl bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
  for (QTreeWidgetItemIterator it(tvContents); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toUrl() == bare) {
      QSignalBlocker quiet(tvContents);
      tvContents->setCurrentItem(*it);
      break;
    }
}

}  // namespace vx
