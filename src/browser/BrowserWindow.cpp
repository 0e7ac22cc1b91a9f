#include "browser/BrowserWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QComboBox>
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

#include <utility>

#include "browser/BridgePage.h"
#include "browser/ContentsPanel.h"
#include "browser/PageControls.h"
#include "control/host/ControlSite.h"
#include "platform/Errors.h"
#include "platform/QtText.h"
#include "common/model/CourseSettings.h"
#include "common/model/PageAddress.h"
#include "common/model/PageSite.h"
#include "browser/CourseTree.h"
#include "browser/WheelToPage.h"
#include "browser/WindowPlace.h"
#include "journal/Journal.h"
#include "web/SiteScheme.h"
#include "web/WebEngine.h"

namespace fs = std::filesystem;

namespace vx {
namespace {

QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

bool IsWeb(const QUrl& url) { return url.scheme() == "http" || url.scheme() == "https"; }

// A page or folder as a command line or the address line gives it, read by
// the one page-address type: a path literally (relative to the working
// folder), a file: address percent-decoded (file://localhost/ too), an
// http:/https: address in any letter case. Empty for anything else, with
// the reason in `why`.
QUrl AddressOf(const QString& arg, QString* why = nullptr) {
  TPageAddress a;
  try {
    a = TPageAddress::Read(FromQString(arg));
  } catch (const EPageAddress& e) {
    if (why) *why = ToQString(e.what());
    return {};
  }
  if (a.Empty()) return {};
  if (a.Web()) return QUrl(ToQString(a.Url() + (a.Query().empty() ? "" : "?" + a.Query())));
  if (a.Scheme() == TPageAddress::TScheme::Path) return QUrl::fromLocalFile(QFileInfo(arg).absoluteFilePath());
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(a.Native().string()));
  if (!a.Query().empty()) url.setQuery(ToQString(a.Query()));
  if (!a.Fragment().empty()) url.setFragment(ToQString(a.Fragment()));
  return url;
}

// What the pupil typed names a local page or folder: a file: address or a path.
bool TypedLocal(const QString& text) {
  return text.startsWith('/') || text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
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
  lbPupil = new QLabel(this);
  statusBar()->addPermanentWidget(lbPupil);
  PlaceWindow(*this);  // the screen's available area, or the place it was closed in
  BuildContents();
  ShowPupil();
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
  // Local pages are served, never opened: each course's pages from an
  // origin of their own, never the pupils' folders, never what only the
  // player reads (web/SiteScheme.h).
  FSites = web::ServeSites(FPage->profile());
  setCentralWidget(FView);
  new TWheelToPage(FView, [this](int direction) { ZoomStep(direction); });  // the wheel a control leaves
  BuildPageActions();  // the page's menu and zoom keys
  connect(FPage, &QWebEnginePage::urlChanged, this, &TBrowserWindow::PageUrlChanged);
  connect(FPage, &TBridgePage::DialogHeld, this, [this] {
    statusBar()->showMessage(QString::fromUtf8("Страница открывает окно за окном: они больше не показываются."), 5000);
  });
  connect(FPage, &QWebEnginePage::titleChanged, this, [this](const QString& t) {
    setWindowTitle((t.isEmpty() ? QString() : t + QString::fromUtf8(" — ")) + QString::fromUtf8("Vexlo"));
  });
  connect(FPage, &QWebEnginePage::loadProgress, this, [this](int p) {
    if (p < 100) statusBar()->showMessage(QString::fromUtf8("Загрузка… %1%").arg(p));
  });
  connect(FPage, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    // A navigation the window refused ends as a failed load: its reason stays.
    const QString refusal = std::exchange(FRefusal, QString());
    if (!ok && !refusal.isEmpty()) {
      statusBar()->showMessage(refusal, 8000);
      return;
    }
    const QString done = FWorkSaved ? QString::fromUtf8("Работа сохранена") : QString::fromUtf8("Готово");
    FWorkSaved = false;
    statusBar()->showMessage(ok ? done : QString::fromUtf8("Страница не загружена"), 5000);
  });
  connect(FPage, &QWebEnginePage::linkHovered, this, [this](const QString& link) { statusBar()->showMessage(link); });
}

TBrowserWindow::~TBrowserWindow() {
  delete std::exchange(FView, nullptr);  // the page (and its controls) before the profile it belongs to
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
  // The address line gives way on a narrow screen; «Ученик:» stays in sight.
  edAddress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  edAddress->setMinimumWidth(120);
  connect(edAddress, &QLineEdit::returnPressed, this, &TBrowserWindow::edAddressReturn);
  bar->addWidget(edAddress);
  bar->addWidget(new QLabel(QString::fromUtf8("  Ученик: "), bar));
  cbPupil = new QComboBox(bar);
  cbPupil->setMinimumWidth(160);
  SetPupilBoxEditable(true);
  connect(cbPupil, &QComboBox::textActivated, this, &TBrowserWindow::cbPupilChange);
  bar->addWidget(cbPupil);
}

void TBrowserWindow::PageAction(QWebEnginePage::WebAction action) {
  if (FPage) FPage->triggerAction(action);
}

void TBrowserWindow::BuildContents() {
  tvContents = BuildContentsPanel(*this);
  connect(tvContents, &QTreeWidget::itemActivated, this, &TBrowserWindow::tvContentsActivate);
  connect(tvContents, &QTreeWidget::itemClicked, this, &TBrowserWindow::tvContentsActivate);
}

void TBrowserWindow::LoadCourse(const fs::path& root) {
  if (root == FRoot) return;
  FRoot = root;
  FPupilIsLogin = ReadCourseSettings(FRoot).PupilsAreLogins;
  if (FPupilIsLogin) {
    const QString login = QString::fromStdString(LoginName());
    FPupil = IsPupilName(login.toStdString()) ? login : QString();
    if (FPupil.isEmpty())
      statusBar()->showMessage(QString::fromUtf8("Имя пользователя компьютера «%1» не годится как имя ученика.").arg(login), 8000);
  }
  FillContents();
  FillPupils();
}

void TBrowserWindow::FillContents() {
  tvContents->clear();
  if (FRoot.empty()) return;
  TCourse course = ReadCourse(FRoot);
  FStart = course.StartPage.empty() ? QUrl() : QUrl::fromLocalFile(QString::fromStdString(course.StartPage.string()));
  if (FStart.isValid()) {
    auto* item = new QTreeWidgetItem(tvContents, {course.Title.empty() ? QString::fromUtf8("Начало") : U(course.Title)});
    item->setData(0, Qt::UserRole, FStart);
  }
  for (const TCourseSection& s : course.Sections) {
    auto* section = new QTreeWidgetItem(tvContents, {U(s.Title)});
    fs::path sectionPage = FRoot / "content" / s.Name / "index.htm";
    if (fs::is_regular_file(sectionPage))
      section->setData(0, Qt::UserRole, QUrl::fromLocalFile(QString::fromStdString(sectionPage.string())));
    for (const TCourseTopic& t : s.Topics) {
      // A section of one topic shows its pages itself.
      auto* topic = s.Topics.size() == 1 ? section : new QTreeWidgetItem(section, {U(t.Title)});
      fs::path topicPage = FRoot / "content" / s.Name / t.Name / "index.htm";
      if (topic != section && fs::is_regular_file(topicPage))
        topic->setData(0, Qt::UserRole, QUrl::fromLocalFile(QString::fromStdString(topicPage.string())));
      for (const TCoursePage& p : t.Pages) {
        auto* page = new QTreeWidgetItem(topic, {U(p.Title)});
        page->setData(0, Qt::UserRole, QUrl::fromLocalFile(QString::fromStdString(p.File.string())));
        page->setToolTip(0, QString::fromStdString((s.Name + "/" + t.Name + "/" + p.File.filename().string())));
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
  {
    QSignalBlocker quiet(cbPupil);
    cbPupil->clear();
    // A course of login names shows its one pupil, unchangeable.
    SetPupilBoxEditable(!FPupilIsLogin);
    cbPupil->setEnabled(!FPupilIsLogin);
    if (!FPupilIsLogin) {
      if (!FRoot.empty())
        for (const std::string& name : CoursePupils(FRoot)) cbPupil->addItem(U(name));
    }
  }
  ShowPupil();
}

void TBrowserWindow::SetPupilBoxEditable(bool editable) {
  // What the player accepts as the pupil's folder name (PupilNameProblem).
  cbPupil->setToolTip(editable ? QString::fromUtf8("Имя ученика: русские или латинские буквы, цифры, пробелы; "
                                                   "без «\\», «/», «:» и «?», не длиннее 64 знаков")
                               : QString::fromUtf8("В этом курсе ученик — пользователь компьютера"));
  if (cbPupil->isEditable() == editable) return;
  cbPupil->setEditable(editable);
  if (!editable) return;
  cbPupil->setInsertPolicy(QComboBox::NoInsert);
  cbPupil->lineEdit()->setPlaceholderText(QString::fromUtf8("например, Петя Смирнов"));
  connect(cbPupil->lineEdit(), &QLineEdit::editingFinished, this, &TBrowserWindow::cbPupilChange);
}

void TBrowserWindow::ShowPupil() {
  if (!FPupil.isEmpty() && !FSessionPupils.contains(FPupil)) FSessionPupils << FPupil;
  QSignalBlocker quiet(cbPupil);
  // The pupils named since the window opened are offered too, in their places.
  for (const QString& name : FSessionPupils) {
    if (FPupilIsLogin && name != FPupil) continue;
    if (cbPupil->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0) continue;
    int at = 0;
    while (at < cbPupil->count() && QString::localeAwareCompare(cbPupil->itemText(at), name) < 0) ++at;
    cbPupil->insertItem(at, name);
  }
  if (cbPupil->isEditable())
    cbPupil->setEditText(FPupil);
  else
    cbPupil->setCurrentIndex(cbPupil->findText(FPupil, Qt::MatchFixedString | Qt::MatchCaseSensitive));
  lbPupil->setText(FPupil.isEmpty() ? QString::fromUtf8("Ученик не выбран")
                                    : QString::fromUtf8("Ученик: %1").arg(FPupil));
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
  QUrl shown = url;
  Filter(shown, true);
  if (shown.isEmpty() || !Navigate(url)) return {};
  return Logical(shown);
}

bool TBrowserWindow::Navigate(const QUrl& url) {
  StartEngine();
  QUrl u = url;
  Filter(u, true);
  if (u.isEmpty()) return false;  // refused, with a message
  FRefusal.clear();
  edAddress->setText(Logical(u).toDisplayString());
  FPage->load(u);
  return true;
}

QUrl TBrowserWindow::Logical(const QUrl& url) const { return FSites ? FSites->Local(url) : url; }

QUrl TBrowserWindow::PageAddress() const { return FPage ? Logical(FPage->url()) : QUrl(); }

QUrl TBrowserWindow::ServedAddress(const QUrl& fileUrl, bool newSite) {
  if (!FSites) return {};
  QUrl served = FSites->Served(fileUrl);
  if (!served.isEmpty() || !newSite) return served;
  // The first page of a folder of pages: a course's content/ (a file of the
  // course outside it is no page), or the folder of a page in no course.
  const fs::path file = fs::absolute(fs::path(fileUrl.toLocalFile().toStdString())).lexically_normal();
  const fs::path root = FindCourseRoot(file);
  std::error_code ec;
  const fs::path folder = !root.empty() ? FindContentFolder(root) : fs::is_directory(file, ec) ? file : file.parent_path();
  const fs::path rel = file.lexically_relative(folder);
  if (rel.empty() || *rel.begin() == "..") return {};
  FSites->Serve(QString::fromStdString(SiteHostOf(folder)), folder,
                [](const QString& rel) { return ServedToPages(rel.toStdString()); });
  return FSites->Served(fileUrl);
}

bool TBrowserWindow::InCourse(const QUrl& url) const {
  if (IsWeb(url)) return !FWebHost.isEmpty() && url.authority() == FWebHost;
  if (!url.isLocalFile() || FRoot.empty()) return false;
  QString path = url.toLocalFile();
  QString content = QString::fromStdString((FRoot / "content").string()) + "/";
  return path.startsWith(content) || path == QString::fromStdString((FRoot / "index.htm").string());
}

QUrl TBrowserWindow::WithPupil(const QUrl& url) const {
  if ((FPupil.isEmpty() && !FPupilIsLogin) || !InCourse(url)) return url;
  QUrlQuery q(url);
  if (!FPupil.isEmpty() && q.queryItemValue("user", QUrl::FullyDecoded) == FPupil) return url;
  if (FPupil.isEmpty() && !q.hasQueryItem("user")) return url;
  q.removeAllQueryItems("user");
  if (!FPupil.isEmpty()) q.addQueryItem("user", QString::fromUtf8(QUrl::toPercentEncoding(FPupil)));
  QUrl out = url;
  out.setQuery(q);
  return out;
}

void TBrowserWindow::AdoptPupil(const QUrl& url) {
  if (FPupilIsLogin || !InCourse(url)) return;  // a course of logins: the address names no one
  QString named = QUrlQuery(url).queryItemValue("user", QUrl::FullyDecoded).trimmed();
  if (named.isEmpty() || named == FPupil || !IsPupilName(named.toStdString())) return;
  FPupil = named;
  ShowPupil();
  emit PupilChanged(FPupil);
}

bool TBrowserWindow::Filter(QUrl& url, bool byWindow) {
  // The window judges a served page as the file it is, and loads it served.
  // A page's own links and scripts lead only to pages already served (its
  // own course); the window itself (a course opened, the address line) may
  // open the pages of another folder.
  const QUrl asked = url;
  QUrl page = Logical(url);
  if (page.isLocalFile() && !CheckLocalAddress(page)) {
    url = QUrl();
    return true;
  }
  const bool document = web::MayBeAPage(page.path());
  AdoptPupil(page);
  page = WithPupil(page);
  url = !document ? QUrl() : page.isLocalFile() ? ServedAddress(page, byWindow) : page;
  if (url.isEmpty()) {
    FRefusal = document ? QString::fromUtf8("Эта страница не из папки страниц курса: браузер её не показывает.")
                        : QString::fromUtf8("Этот файл — рисунок, а не страница: браузер его не показывает.");
    statusBar()->showMessage(FRefusal, 8000);
    return true;
  }
  return url != asked;
}

bool TBrowserWindow::KeepWork() {
  if (!FPage) return true;  // no page yet
  const TPageControls& controls = FPage->Controls();
  for (int i = 0; i < controls.Count(); ++i) {
    const TComPtr<IVexloXHost> host = controls.Site(i)->Host();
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
  RememberWindowPlace(*this, kContentsPanelName);
  QMainWindow::closeEvent(e);
}

void TBrowserWindow::RefusePupil(const QString& message) {
  if (!message.isEmpty()) statusBar()->showMessage(message, 8000);
  ShowPupil();
}

bool TBrowserWindow::SetPupil(const QString& nameIn) {
  QString name = nameIn.trimmed();
  if (name == FPupil) {
    ShowPupil();
    return true;
  }
  if (FPupilIsLogin) {
    RefusePupil(QString::fromUtf8("В этом курсе ученик — пользователь компьютера: %1.").arg(FPupil));
    return false;
  }
  if (const std::string why = PupilNameProblem(name.toStdString()); !why.empty()) {
    RefusePupil(QString::fromUtf8("Недопустимое имя ученика «%1»: %2.").arg(name, U(why)));
    return false;
  }
  // The work of the pupil so far is kept before the page changes hands.
  if (!KeepWork()) {
    RefusePupil({});
    return false;
  }
  FPupil = name;
  ShowPupil();
  emit PupilChanged(FPupil);
  QUrl current = FPage ? Logical(FPage->url()) : QUrl();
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
    // Served from its own place: that one page of the temporary folder.
    const QString name = QString::fromStdString(page.filename().string());
    FSites->Serve(QString::fromStdString(SiteHostOf(page.parent_path())), page.parent_path(),
                  [name](const QString& rel) { return rel == name; });
    Navigate(QUrl::fromLocalFile(QString::fromStdString(page.string())));
  } catch (const EVexloError& e) {
    statusBar()->showMessage(ToQString(e.what()), 8000);
  }
}

void TBrowserWindow::edAddressReturn() {
  QString text = edAddress->text().trimmed();
  if (text.isEmpty()) return;
  // What runs a script or makes a document of the typed text is no address.
  for (const char* scheme : {"javascript:", "data:", "blob:", "vbscript:"})
    if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) {
      statusBar()->showMessage(QString::fromUtf8("Адрес «%1…» не открывается: это не страница.").arg(QLatin1String(scheme)), 8000);
      edAddress->setText(Logical(FPage ? FPage->url() : QUrl()).toDisplayString());
      return;
    }
  QString why;
  QUrl url = TypedLocal(text) ? AddressOf(text, &why) : QUrl::fromUserInput(text, QString(), QUrl::AssumeLocalFile);
  if (url.isEmpty()) {
    statusBar()->showMessage(why, 8000);
    return;
  }
  if (url.isLocalFile()) {
    if (!CheckLocalAddress(url)) return;  // the course shown stays
    LoadCourse(FindCourseRoot(fs::path(url.toLocalFile().toStdString())));
  }
  Navigate(url);
}

void TBrowserWindow::cbPupilChange() { SetPupil(cbPupil->currentText()); }

void TBrowserWindow::tvContentsActivate(QTreeWidgetItem* item) {
  QVariant url = item ? item->data(0, Qt::UserRole) : QVariant();
  if (url.isValid()) Navigate(url.toUrl());
}

void TBrowserWindow::PageUrlChanged(const QUrl& servedUrl) {
  const QUrl url = Logical(servedUrl);
  AdoptPupil(url);  // also where the page changed its address itself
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
