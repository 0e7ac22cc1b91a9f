#include "player/Vexlo.h"

#include <QMouseEvent>

#include "common/model/MyLib.h"
#include "common/model/PageSite.h"
#include "common/widgets/MyLibSystem.h"
#include "common/model/ResultStore.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtCursors.h"
#include "platform/TempDir.h"
#include "platform/Text.h"
#include "platform/Wait.h"
#include "media/engine/MediaPictures.h"
#include "player/FormTable.h"

namespace vx {
namespace {

constexpr TColor kPanelColor = RGBColor(242, 251, 255);  // $FFFBF2

// An error of opening a downloaded exercise, told without the private
// temporary folder's name (the page learns nothing about this computer).
std::string WithoutTempFolder(std::string message) {
  for (const std::string& folder : {FromNativePath(ResolvePath(TempDir())), TempDir()}) {
    if (folder.empty()) continue;
    for (size_t at; (at = message.find(folder)) != std::string::npos;) message.erase(at, folder.size());
  }
  return message;
}

bool ParseHexColor(const std::string& text, TColor& out) {
  // "$" followed by hexadecimal digits of a value up to $FFFFFF.
  if (text.size() < 2 || text[0] != '$') return false;
  unsigned long v = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + unsigned(d);
    if (v > 0xFFFFFF) return false;
  }
  out = TColor(v);
  return true;
}

}  // namespace

void InitPlayer(const TControlPlace& place) {
  static bool told = false;
  if (!told && (!place.FilesDir.empty() || !place.CodeBase.empty())) {
    SetControlPlace(place);
    told = true;
  }
  InitMyLib();
  TempDir();
}

TVexlo::TVexlo(QWidget* owner) : TMyPanel(owner) {
  SetBorder(true);
  setWindowTitle(QString());
  SetColor(kPanelColor);
  setCursor(CursorOf(crHandPoint));
  viewport()->setCursor(CursorOf(crHandPoint));
}

TVexlo::~TVexlo() = default;

TfmCns& TVexlo::RequireForm() const {
  if (!Form) throw EVexloError(Cp("Упражнение не загружено."));
  return *Form;
}

void TVexlo::CreateForm(const std::string& type) {
  TfmCns* form = CreateFormOfType(type, this);
  Mode = "constructor";
  form->setParent(this);
  form->SaveDlg.DefaultExt = type;
  form->CnsType = type;
  form->SetColor(Color());
  TMyPanel::SetAlign(form, TAlign::Client);
  form->show();
  DropForm();  // the earlier form is not used any more
  Form = form;
}

void TVexlo::DropForm() {
  if (!Form) return;
  TfmCns* old = Form;
  Form = nullptr;
  old->hide();
  delete old;
  PupilDir.clear();
}

void TVexlo::SetSitePage(const std::string& address) {
  if (Site.Known()) throw EVexloError(Cp("Адрес страницы элемента управления уже задан."));
  Site = TPageSite(TPageAddress::Read(address));
}

void TVexlo::Load(const std::string& fileCons, const std::string& fileHTML, const std::string& userIDIn) {
  // A Load that fails leaves nothing loaded: neither an earlier exercise nor
  // a half-made form whose paths a later Save would write to.
  DropForm();
  const std::string userID = Trim(userIDIn);
  std::string type = ExtractFileExt(fileCons);
  if (!type.empty()) type.erase(0, 1);
  type = AnsiLowerCase(type);

  // Everything is checked before a form is made or a file touched: that the
  // page may name this page at all, that the page's names stay inside the
  // course (as the file system will receive them), then the type.
  const TPageAddress page = Site.Resolve(TPageAddress::Read(fileHTML));
  Site.CheckPage(page);
  const bool web = page.Web();
  if (!web) Site.CheckPupil(userID);
  TUserPaths paths;
  std::string cnsFile, workFile;
  if (web) {
    cnsFile = CheckedFileIn(fileCons, TempDir());
  } else {
    if (page.Empty()) throw EVexloError(Cp("Не указан адрес страницы с упражнением."));
    paths = CheckedUserPaths(page, userID);
    cnsFile = CheckedFileIn(fileCons, paths.PageFilesDir);
    // The exercise and its criteria, samples and hints: none through a link out of the course.
    RefuseExerciseLeadingOut(cnsFile);
    workFile = CheckedFileIn(fileCons, paths.UserFilesDir);
    // The pupil's saved work is read and written only where no link leads.
    RefuseLinks(workFile, LinkFreeFolder(paths));
  }
  CheckFormType(type);

  struct TDropUnlessLoaded {
    TVexlo& panel;
    bool loaded = false;
    ~TDropUnlessLoaded() {
      if (!loaded) panel.DropForm();
    }
  } guard{*this};
  CreateForm(type);
  TfmCns& form = *Form;
  if (web) {
    IsWeb = 1;
    form.CnsFile = cnsFile;
    {
      THourGlass wait;
      // A file that fails to come is left out (the form says what is
      // missing). The window keeps painting (and can be closed) meanwhile.
      const std::string url = page.FilesUrl(fileCons);
      const QPointer<TVexlo> alive(this);
      RunAside([&] {
        DeleteFileAt(cnsFile);
        TDownloadCall call;  // all the files together within the call's time
        call.Get(url, cnsFile);
        call.Get(url + ".2", cnsFile + ".2");
        call.Get(url + ".3", cnsFile + ".3");
        // What the frameworks and polygons forms show or grade against.
        if (type == "ezk" || type == "tng")
          for (const char* companion : {".sample", ".answer"}) call.Get(url + companion, cnsFile + companion);
      });
      if (!alive) {
        guard.loaded = true;  // nothing of this panel is left to tidy
        throw EVexloError(Cp("Окно проигрывателя закрыто во время загрузки упражнения."));
      }
    }
    try {
      form.LoadFile(cnsFile);
    } catch (const EVexloError& e) {
      throw EVexloError(Cp("Упражнение «") + Printable(fileCons, 120) + Cp("» не открывается: ") +
                        WithoutTempFolder(e.what()));
    }
  } else {
    IsWeb = 0;
    form.ResultName = paths.RelName;
    form.UserDir = paths.UserRoot;
    form.CnsFile = cnsFile;
    form.WorkFile = workFile;
    PupilDir = LinkFreeFolder(paths);
    form.LoadFile(FileExists(workFile) ? workFile : cnsFile);
    try {
      FSavedWork = Snapshot();
    } catch (const EVexloError&) {
      FSavedWork.clear();  // then WorkChanged says yes: nothing is dropped on a guess
    }
  }
  guard.loaded = true;
}

void TVexlo::Save() {
  // Without a form, in web mode or outside a course there is no work to keep.
  if (IsWeb || !Form || Form->WorkFile.empty()) return;
  TfmCns& form = *Form;
  try {
    SaveWork();
  } catch (const EVexloError& e) {
    // The page is not troubled with it, but the pupil learns that the work
    // was not kept.
    form.ShowResult(Cp("Работа не сохранена: ") + e.what(), 2);
  }
}

void TVexlo::SaveWork() {
  TfmCns& form = RequireForm();
  if (form.WorkFile.empty()) return;
  RefuseLinks(form.WorkFile, PupilDir);
  ForceDirectories(ExtractFileDir(form.WorkFile));
  RefuseLinks(form.WorkFile, PupilDir);
  form.SaveFile(form.WorkFile);
  FSavedWork = FileExists(form.WorkFile) ? QByteArray::fromStdString(ReadFileBytes(form.WorkFile)) : QByteArray();
}

QByteArray TVexlo::Snapshot() {
  if (!Form || IsWeb || Form->WorkFile.empty()) return {};
  const std::string file = TempDir() + "unsaved-work-check." + Form->CnsType;
  DeleteFileAt(file);
  Form->SaveFile(file);
  if (!FileExists(file)) return {};  // a form that saves nothing
  std::string bytes = ReadFileBytes(file);
  DeleteFileAt(file);
  return QByteArray::fromStdString(bytes);
}

bool TVexlo::WorkChanged() {
  if (!Form || IsWeb || Form->WorkFile.empty()) return false;
  try {
    return Snapshot() != FSavedWork;
  } catch (const EVexloError&) {
    return true;
  }
}

std::uint8_t TVexlo::Check() {
  if (Mode == "checker") {
    SetScreenCursor(crDefault);
    return 0;
  }
  TfmCns& form = RequireForm();
  std::uint8_t r = form.Check();
  if (IsWeb) return r;
  struct DefaultCursor {
    ~DefaultCursor() { SetScreenCursor(crDefault); }
  } cursor;
  if (form.UserDir.empty()) {  // a page outside a course keeps no result
    Save();
    return r;
  }
  if (!DirectoryExists(form.UserDir)) Save();  // a new pupil: saving makes his folder
  // The work and the result are written under the pupil's lock; a link
  // planted where they go is refused before anything is recorded. Saving
  // itself stays best effort (a form that cannot save still records).
  TPupilLock lock(form.UserDir);
  RefuseLinks(form.WorkFile, PupilDir);
  Save();
  StoreResult(lock, form.ResultName, r, false, TResultSource::Check);
  return r;
}

void TVexlo::SetCnsColor(TColor c) {
  if (!Form) return;
  CnsColorValue = c;
  Form->SetColor(c);
}

void TVexlo::SetShowed(std::uint8_t value) {
  ShowedValue = value;
  RequireForm().SetShowed(value);
}

void TVexlo::Off() {
  SetBorder(false);
  setCursor(Qt::ArrowCursor);
  viewport()->setCursor(Qt::ArrowCursor);
  if (Mode == "constructor") RequireForm().Off();
  // Formula mode locks its formula widget here.
  if (Mode == "formula") LockFormula();
}

bool TVexlo::UnDo() { return RequireForm().UnDo(); }

bool TVexlo::ReDo() { return RequireForm().ReDo(); }

void TVexlo::GoDo(int n) { RequireForm().GoDo(n); }

void TVexlo::Prompt() {
  TfmCns& form = RequireForm();
  std::string p = form.CnsFile + ".prompt";
  if (FileExists(p) && !LeadsOutOfCourse(p)) form.ShowPrompt(p);
}

bool TVexlo::HasPrompt() const { return Form && !Form->CnsFile.empty() && FileExists(Form->CnsFile + ".prompt"); }

void TVexlo::SetCol(const std::string& text) {
  if (text.size() < 7)
    throw EConvertError(Cp("Цвет «") + text + Cp("» должен быть записан как #RRGGBB."));
  std::string c = text;
  c[0] = '$';
  std::swap(c[1], c[5]);
  std::swap(c[2], c[6]);
  ColText = c;
  TColor color;
  if (!ParseHexColor(c, color))
    throw EConvertError(Cp("Цвет «") + text + Cp("» должен быть записан как #RRGGBB."));
  SetColor(color);
}

void TVexlo::PanelMouseDown() {
  if (Form) Form->close();
}

bool TVexlo::viewportEvent(QEvent* e) {
  // Presses on the client area only: the border is not part of it.
  if (e->type() == QEvent::MouseButtonPress) {
    PanelMouseDown();
    e->accept();
    return true;
  }
  return TMyPanel::viewportEvent(e);
}

bool TVexlo::ContentShown() { return media::ContentReady(Form.data()); }

}  // namespace vx
