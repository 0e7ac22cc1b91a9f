#include "browser/BrowserWindow.h"

#include <QAction>
#include <QKeySequence>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include "browser/BridgePage.h"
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

TBrowserWindow::TBrowserWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8("Vexlo — курс"));
  view_ = web::CreateView(this, web::CreateProfile(this, "course"));
  page_ = new TBridgePage(view_->page()->profile(), view_);
  QWebEnginePage* old = view_->page();
  view_->setPage(page_);
  delete old;
  page_->SetNavigationFilter([this](QUrl& url) { return Filter(url); });
  setCentralWidget(view_);
  BuildToolBar();
  BuildContents();
  connect(page_, &QWebEnginePage::urlChanged, this, &TBrowserWindow::PageUrlChanged);
  connect(page_, &QWebEnginePage::titleChanged, this, [this](const QString& t) {
    setWindowTitle((t.isEmpty() ? QString() : t + QString::fromUtf8(" — ")) + QString::fromUtf8("Vexlo"));
  });
  connect(page_, &QWebEnginePage::loadProgress, this, [this](int p) {
    if (p < 100) statusBar()->showMessage(QString::fromUtf8("Загрузка… %1%").arg(p));
  });
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    statusBar()->showMessage(ok ? QString::fromUtf8("Готово") : QString::fromUtf8("Страница не загружена"), 3000);
  });
  connect(page_, &QWebEnginePage::linkHovered, this, [this](const QString& link) { statusBar()->showMessage(link); });
  resize(1280, 860);
}

TBrowserWindow::~TBrowserWindow() {
  delete view_;  // the page (and its controls) before the profile it belongs to
}

void TBrowserWindow::BuildToolBar() {
  QToolBar* bar = addToolBar(QString::fromUtf8("Навигация"));
  bar->setMovable(false);
  acBack = bar->addAction(QString::fromUtf8("◀ Назад"), page_, [this] { page_->triggerAction(QWebEnginePage::Back); });
  acForward =
      bar->addAction(QString::fromUtf8("Вперёд ▶"), page_, [this] { page_->triggerAction(QWebEnginePage::Forward); });
  acHome = bar->addAction(QString::fromUtf8("Начало"), this, &TBrowserWindow::acHomeClick);
  acHome->setToolTip(QString::fromUtf8("Начальная страница курса"));
  acReload = bar->addAction(QString::fromUtf8("Обновить"), page_, [this] { page_->triggerAction(QWebEnginePage::Reload); });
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
  if (root == root_) return;
  root_ = root;
  FillContents();
  FillPupils();
}

void TBrowserWindow::FillContents() {
  tvContents->clear();
  if (root_.empty()) return;
  TCourse course = ReadCourse(root_);
  start_ = course.startPage.empty() ? QUrl() : QUrl::fromLocalFile(QString::fromStdString(course.startPage.string()));
  if (start_.isValid()) {
    auto* item = new QTreeWidgetItem(tvContents, {course.title.empty() ? QString::fromUtf8("Начало") : U(course.title)});
    item->setData(0, Qt::UserRole, start_);
  }
  for (const TCourseSection& s : course.sections) {
    auto* section = new QTreeWidgetItem(tvContents, {U(s.title)});
    fs::path sectionPage = root_ / "content" / s.name / "index.htm";
    if (fs::is_regular_file(sectionPage))
      section->setData(0, Qt::UserRole, QUrl::fromLocalFile(QString::fromStdString(sectionPage.string())));
    for (const TCourseTopic& t : s.topics) {
      // A section of one topic shows its pages itself.
      auto* topic = s.topics.size() == 1 ? section : new QTreeWidgetItem(section, {U(t.title)});
      fs::path topicPage = root_ / "content" / s.name / t.name / "index.htm";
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
  if (!start_.isValid()) {  // no start page: the first page of the contents
    for (QTreeWidgetItemIterator it(tvContents); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).isValid()) {
        start_ = (*it)->data(0, Qt::UserRole).toUrl();
        break;
      }
  }
}

void TBrowserWindow::FillPupils() {
  QSignalBlocker quiet(cbPupil);
  cbPupil->clear();
  if (!root_.empty())
    for (const std::string& name : CoursePupils(root_)) cbPupil->addItem(U(name));
  cbPupil->setCurrentText(pupil_);
}

QUrl TBrowserWindow::Open(const QString& pageOrFolder) {
  QUrl url = AddressOf(pageOrFolder);
  if (url.isLocalFile()) {
    fs::path local(url.toLocalFile().toStdString());
    LoadCourse(FindCourseRoot(local));
    std::error_code ec;
    if (fs::is_directory(local, ec)) {
      if (!start_.isValid()) {
        statusBar()->showMessage(QString::fromUtf8("В папке нет курса: %1").arg(pageOrFolder));
        return {};
      }
      url = start_;
    }
  } else if (IsWeb(url)) {
    webHost_ = url.authority();
    if (!start_.isValid()) start_ = url;
  }
  url = WithPupil(url);
  Navigate(url);
  return url;
}

void TBrowserWindow::Navigate(const QUrl& url) {
  QUrl u = url;
  Filter(u);
  edAddress->setText(u.toDisplayString());
  page_->load(u);
}

bool TBrowserWindow::InCourse(const QUrl& url) const {
  if (IsWeb(url)) return !webHost_.isEmpty() && url.authority() == webHost_;
  if (!url.isLocalFile() || root_.empty()) return false;
  QString path = url.toLocalFile();
  QString content = QString::fromStdString((root_ / "content").string()) + "/";
  return path.startsWith(content) || path == QString::fromStdString((root_ / "index.htm").string());
}

QUrl TBrowserWindow::WithPupil(const QUrl& url) const {
  if (pupil_.isEmpty() || !InCourse(url)) return url;
  QUrlQuery q(url);
  if (q.queryItemValue("user", QUrl::FullyDecoded) == pupil_) return url;
  q.removeAllQueryItems("user");
  q.addQueryItem("user", QString::fromUtf8(QUrl::toPercentEncoding(pupil_)));
  QUrl out = url;
  out.setQuery(q);
  return out;
}

void TBrowserWindow::AdoptPupil(const QUrl& url) {
  if (!InCourse(url)) return;
  QString named = QUrlQuery(url).queryItemValue("user", QUrl::FullyDecoded);
  if (named.isEmpty() || named == pupil_ || !IsPupilName(named.toStdString())) return;
  pupil_ = named;
  QSignalBlocker quiet(cbPupil);
  cbPupil->setCurrentText(pupil_);
  emit PupilChanged(pupil_);
}

bool TBrowserWindow::Filter(QUrl& url) {
  AdoptPupil(url);
  QUrl changed = WithPupil(url);
  bool differs = changed != url;
  url = changed;
  return differs;
}

bool TBrowserWindow::SetPupil(const QString& nameIn) {
  QString name = nameIn.trimmed();
  if (name == pupil_) return true;
  if (!name.isEmpty() && !IsPupilName(name.toStdString())) {
    statusBar()->showMessage(
        QString::fromUtf8("Недопустимое имя ученика «%1»: это должно быть одно имя папки, без «\\», «/», «:» и «..».")
            .arg(name),
        8000);
    QSignalBlocker quiet(cbPupil);
    cbPupil->setCurrentText(pupil_);
    return false;
  }
  pupil_ = name;
  {
    QSignalBlocker quiet(cbPupil);
    cbPupil->setCurrentText(pupil_);
  }
  emit PupilChanged(pupil_);
  QUrl current = page_->url();
  if (current.isValid() && InCourse(current)) {
    QUrlQuery q(current);
    q.removeAllQueryItems("user");
    current.setQuery(q);
    Navigate(current);
  }
  return true;
}

void TBrowserWindow::acHomeClick() {
  if (start_.isValid()) Navigate(start_);
}

void TBrowserWindow::acJournalClick() {
  if (root_.empty()) {
    statusBar()->showMessage(QString::fromUtf8("Журнал есть только у курса, открытого с диска."), 5000);
    return;
  }
  try {
    // Written into the player's temporary folder, never into the course.
    std::filesystem::path page = WriteJournalPage(root_.string());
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
  acBack->setEnabled(page_->history()->canGoBack());
  acForward->setEnabled(page_->history()->canGoForward());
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
