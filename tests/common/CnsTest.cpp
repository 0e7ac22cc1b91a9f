// The exercise form base: its design, the operations a form does not
// provide, detaching and embedding, the verdict panel, the help page and the
// key preview; and the registry look-ups the help page uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "common/widgets/Cns.h"
#include "control/abi/ControlClassId.h"
#include "common/widgets/Mess.h"
#include "common/widgets/MyLibSystem.h"
#include "common/widgets/MyPanel.h"
#include "support/TestFolder.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/QtText.h"
#include "platform/Registry.h"
#include "platform/Text.h"

using namespace vx;

namespace {

const std::string kServerKey = std::string("CLSID\\{") + kVexloXClassId + "}";
const std::string kCodeStoreKey =
    std::string("SOFTWARE\\Microsoft\\Code Store Database\\Distribution Units\\{") + kVexloXClassId + "}";

void ClearRegistry() {
  TRegistry(TRegistry::Root::ClassesRoot).DeleteKey(kServerKey);
  TRegistry(TRegistry::Root::LocalMachine).DeleteKey(kCodeStoreKey);
}

void WriteRegistry(TRegistry::Root root, const std::string& key, const std::string& name, const std::string& value) {
  TRegistry reg(root);
  ASSERT_TRUE(reg.OpenKey(key, true));
  reg.WriteString(name, value);
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }

// A form that records its keys.
class KeyForm : public TfmCns {
 public:
  using TfmCns::TfmCns;
  std::vector<int> keys;

 protected:
  bool FormKeyDown(QKeyEvent* e) override {
    keys.push_back(e->key());
    return e->key() == Qt::Key_Escape;
  }
};

TEST(CnsTest, Design) {
  TfmCns f;
  EXPECT_EQ(f.size(), QSize(862, 602));
  EXPECT_EQ(f.WindowMode, 0);
  EXPECT_EQ(f.pnSize->geometry(), QRect(830, 0, 32, 32));
  EXPECT_EQ(f.imFull->toolTip(), QString::fromUtf8("Развернуть на весь экран"));
  EXPECT_TRUE(f.pnResult->isHidden());
  EXPECT_EQ(f.Color(), RGBColor(242, 251, 255));
  f.show();
  f.resize(500, 300);
  EXPECT_EQ(f.pnSize->pos(), QPoint(468, 0));  // anchored to the top-right corner
}

TEST(CnsTest, BaseOperations) {
  TfmCns f;
  f.CnsType = "spa";
  EXPECT_EQ(f.Check(), 0);
  f.SetColor(RGBColor(1, 2, 3));
  f.LoadFile("c:\\k\\x.spa");
  EXPECT_EQ(f.SaveDlg.FileName, "c:\\k\\x.spa");
  EXPECT_EQ(FromQColor(f.pnSize->palette().color(QPalette::Window)), RGBColor(1, 2, 3));
  f.show();
  f.Off();
  EXPECT_TRUE(f.pnSize->isHidden());

  // What a form does not provide fails with a text naming the type.
  std::vector<std::function<void()>> missing = {
      [&] { f.ClearBoard(); }, [&] { f.SaveFile("x"); }, [&] { f.UnDo(); },
      [&] { f.ReDo(); },       [&] { f.GoDo(2); },       [&] { f.SetShowed(1); },
  };
  for (auto& op : missing) {
    try {
      op();
      ADD_FAILURE() << "no error";
    } catch (const EVexloError& e) {
      EXPECT_NE(std::string(e.what()).find(Cp("«spa»")), std::string::npos) << ToUtf8(e.what());
    }
  }
}

TEST(CnsTest, DetachAndEmbed) {
  TMyPanel panel;
  panel.resize(700, 500);
  auto* f = new TfmCns(&panel);
  TMyPanel::SetAlign(f, TAlign::Client);
  panel.show();
  EXPECT_EQ(f->geometry(), panel.contentsRect());

  Click(f->imFull);
  EXPECT_EQ(f->WindowMode, 1);
  EXPECT_TRUE(f->isWindow());
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(f->isFullScreen());
  EXPECT_TRUE(f->pnSize->isHidden());
  EXPECT_EQ(f->SavedParent, &panel);
  f->SetFullScreen(1);  // already detached: nothing happens
  EXPECT_EQ(f->SavedParent, &panel);

  // Closing the detached window brings the form back instead of closing it.
  EXPECT_FALSE(f->close());
  EXPECT_EQ(f->WindowMode, 0);
  EXPECT_EQ(f->parentWidget(), &panel);
  EXPECT_FALSE(f->isWindow());
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(f->pnSize->isHidden());
  EXPECT_EQ(f->geometry(), panel.contentsRect());
  EXPECT_EQ(f->SavedParent, nullptr);

  // Esc brings the full-screen board back too (a message shown first goes first).
  Click(f->imFull);
  ASSERT_TRUE(f->isFullScreen());
  f->ShowResult(Cp("Верно!"), 1);
  QTest::keyClick(f, Qt::Key_Escape);
  EXPECT_FALSE(f->pnResult->isVisible());
  EXPECT_EQ(f->WindowMode, 1);
  QTest::keyClick(f, Qt::Key_Escape);
  EXPECT_EQ(f->WindowMode, 0);
  EXPECT_EQ(f->parentWidget(), &panel);
  EXPECT_EQ(f->geometry(), panel.contentsRect());

  // Embedded, a close request hides the form as usual.
  EXPECT_TRUE(f->close());
  EXPECT_FALSE(f->isVisible());
}

TEST(CnsTest, ShowResult) {
  TfmCns f;
  f.resize(863, 601);
  f.show();
  f.ShowResult(Cp("Верно!"), 1);
  QFontMetrics fm(f.pnResult->font());
  QString text = QString::fromUtf8("Верно!");
  EXPECT_TRUE(f.pnResult->isVisible());
  EXPECT_EQ(f.pnResult->text(), text);
  EXPECT_EQ(f.pnResult->size(), QSize(fm.horizontalAdvance(text) + 40, fm.height() + 20));
  EXPECT_EQ(f.pnResult->pos(), QPoint((863 - f.pnResult->width()) / 2, (601 - f.pnResult->height()) / 2));
  EXPECT_EQ(FromQColor(f.pnResult->palette().color(QPalette::WindowText)), clBlue);
  EXPECT_TRUE(f.pnResult->font().bold());
  EXPECT_EQ(f.pnResult->font().pixelSize(), 43);

  // Two lines are measured and shown as one line.
  f.ShowResult("ab\r\ncd", 2);
  EXPECT_EQ(f.pnResult->height(), fm.height() + 20);
  EXPECT_EQ(f.pnResult->text(), "ab cd");
  EXPECT_EQ(FromQColor(f.pnResult->palette().color(QPalette::WindowText)), clRed);
  f.ShowResult("x", 7);  // another kind keeps the colour
  EXPECT_EQ(FromQColor(f.pnResult->palette().color(QPalette::WindowText)), clRed);

  // Kind 0: the text of a file, in black.
  TestFolder t;
  t.Write("verdict.txt", Cp("Почти правильно") + "\r\n");
  f.ShowResult(t("verdict.txt"), 0);
  EXPECT_EQ(f.pnResult->text(), QString::fromUtf8("Почти правильно"));
  EXPECT_EQ(FromQColor(f.pnResult->palette().color(QPalette::WindowText)), clBlack);
  EXPECT_THROW(f.ShowResult(t("missing.txt"), 0), EInOutError);

  // The verdict stays until clicked; it keeps the form's colour.
  f.SetColor(RGBColor(10, 20, 30));
  EXPECT_EQ(FromQColor(f.pnResult->palette().color(QPalette::Window)), RGBColor(10, 20, 30));
  Click(f.pnResult);
  EXPECT_FALSE(f.pnResult->isVisible());
}

TEST(CnsTest, RegistryLookUpsOfTheInstalledControl) {
  ClearRegistry();
  EXPECT_EQ(GetServerPath(kVexloXClassId), "");
  EXPECT_EQ(GetCodeBase(kVexloXClassId), "");
  WriteRegistry(TRegistry::Root::ClassesRoot, kServerKey + "\\InprocServer32", "", "/opt/v/VexloXControl1.ocx");
  WriteRegistry(TRegistry::Root::LocalMachine, kCodeStoreKey + "\\DownloadInformation", "CODEBASE",
                "http:\\\\site\\ctl\\VexloXControl1.cab");
  EXPECT_EQ(GetServerPath(kVexloXClassId), "/opt/v/VexloXControl1.ocx");
  EXPECT_EQ(GetCodeBase(kVexloXClassId), "http://site/ctl/VexloXControl1.cab");
  ClearRegistry();
}

TEST(CnsTest, TheControlsFilesFolderIsNamedAfterItsLibrary) {
  const std::pair<std::string, std::string> cases[] = {
      {"/opt/v/VexloXControl1.ocx", "/opt/v/VexloXControl1.files"},
      {"http://site/ctl/VexloXControl1.cab", "http://site/ctl/VexloXControl1.files"},
      {"/opt/v.d/VexloXControl1", "/opt/v.d/VexloXControl1.files"},
      {"", ""},
  };
  for (const auto& [library, files] : cases) EXPECT_EQ(CompanionFilesDir(library), files) << library;
}

// The help page comes from the folder the control told at start-up, even when
// the control runs unregistered or the registry names another copy.
TEST(CnsTest, HelpIsFoundInTheControlsOwnFolderThenAtItsDownloadAddress) {
  ClearRegistry();
  SetControlPlace({});
  TfmCns f;
  f.CnsType = "geo";
  EXPECT_EQ(f.HelpPath(), "");

  TestFolder t, other;
  other.Write("VexloXControl1.files/geo.htm", "<html>elsewhere</html>");
  WriteRegistry(TRegistry::Root::ClassesRoot, kServerKey + "\\InprocServer32", "", other("VexloXControl1.ocx"));
  SetControlPlace({t("VexloXControl1.files"), "http://site/ctl/VexloXControl1.cab"});
  // No help page in the control's folder: the download address.
  EXPECT_EQ(f.HelpPath(), "http://site/ctl/VexloXControl1.files/geo.htm");
  t.Write("VexloXControl1.files/geo.htm", "<html></html>");
  EXPECT_EQ(f.HelpPath(), t("VexloXControl1.files/geo.htm"));
  SetControlPlace({});
  ClearRegistry();
}

// A help page that is not there: the pupil is told so in words, without the
// place looked at.
TEST(CnsTest, MissingHelpIsReportedInTheForm) {
  SetControlPlace({});
  TfmCns f;
  f.CnsType = "geo";
  auto shown = [&f]() -> QString {
    TffMess* mess = f.findChild<TffMess*>();
    return mess ? mess->Label1->text() : QString();
  };
  f.ShowHelp();
  EXPECT_TRUE(shown().contains(QString::fromUtf8("неизвестно, где лежат файлы проигрывателя"))) << shown().toStdString();
  EXPECT_TRUE(shown().contains("geo.htm")) << shown().toStdString();

  TestFolder t;
  SetControlPlace({t("VexloXControl1.files"), ""});
  f.ShowHelp();
  EXPECT_TRUE(shown().startsWith(QString::fromUtf8("Справка не найдена"))) << shown().toStdString();
  EXPECT_TRUE(shown().contains(QString::fromUtf8("«geo.htm»"))) << shown().toStdString();
  EXPECT_FALSE(shown().contains(QString::fromStdString(t("VexloXControl1.files")))) << shown().toStdString();
  EXPECT_FALSE(shown().contains("/")) << "no path: " << shown().toStdString();
  EXPECT_EQ(f.findChildren<TffMess*>().size(), 1) << "one message at a time";
  SetControlPlace({});
}

TEST(CnsTest, KeyPreviewSeesKeysBeforeTheControls) {
  QWidget window;
  auto* f = new KeyForm(&window);
  auto* edit = new QLineEdit(f);
  window.show();
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  if (QApplication::focusWidget() != edit) GTEST_SKIP() << "no keyboard focus on this platform";
  QTest::keyClick(edit, Qt::Key_A);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(f->keys, (std::vector<int>{Qt::Key_A, Qt::Key_Escape}));
  EXPECT_EQ(edit->text(), "a");  // the form did not take A
}

TEST(StartUpTest, CursorsAreRegisteredAndDialogsSpeakRussian) {
  InitMyLib();
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), QString::fromUtf8("Отмена"));
  for (int n = 11; n <= 27; ++n) EXPECT_TRUE(CursorRegistered(n)) << n;
  EXPECT_EQ(CursorName(27), "SOUND");
}

}  // namespace
