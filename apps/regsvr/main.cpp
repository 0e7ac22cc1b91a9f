// vexlo-regsvr [/s] [/u] LIBRARY: registers a control library (calls its
// DllRegisterServer) or, with /u, unregisters it (DllUnregisterServer).
// Without /s the outcome is shown in a message box (on the terminal when
// there is no display); with /s nothing is shown, failures go to standard
// error. Switches in any letter case.
//
// Exit codes: 0 done, 1 bad command line, 3 the library cannot be loaded,
// 4 it has no such entry point, 5 the entry point reported a failure.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/abi/VexloCom.h"
#include "platform/SystemErrors.h"
#include "platform/Text.h"

namespace {

enum Exit { kDone = 0, kUsage = 1, kNotLoaded = 3, kNoEntry = 4, kFailed = 5 };

bool HasDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
         (std::getenv("QT_QPA_PLATFORM") && std::string(std::getenv("QT_QPA_PLATFORM")) != "offscreen");
}

// Tells the outcome: a message box with a display, else the terminal.
int Report(bool silent, int code, const QString& text, int argc, char** argv) {
  if (silent || !HasDisplay()) {
    if (code != kDone || !silent)
      std::fprintf(code == kDone ? stdout : stderr, "vexlo-regsvr: %s\n", text.toUtf8().constData());
    return code;
  }
  QApplication app(argc, argv);
  if (code == kDone)
    QMessageBox::information(nullptr, QStringLiteral("vexlo-regsvr"), text);
  else
    QMessageBox::critical(nullptr, QStringLiteral("vexlo-regsvr"), text);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  bool silent = false, unregister = false;
  std::string library;
  bool usage = false, help = false;
  for (int i = 1; i < argc; ++i) {
    QString a = QString::fromLocal8Bit(argv[i]);
    if (a.compare("/s", Qt::CaseInsensitive) == 0)
      silent = true;
    else if (a.compare("/u", Qt::CaseInsensitive) == 0)
      unregister = true;
    else if (a == "--help" || a == "/?")
      help = true;
    else if (a.startsWith('/') && a.size() == 2)
      usage = true;  // a switch we do not know
    else if (library.empty())
      library = argv[i];
    else
      usage = true;
  }
  if (help || usage || library.empty()) {
    std::fprintf(help ? stdout : stderr,
                 "использование: vexlo-regsvr [/s] [/u] БИБЛИОТЕКА\n"
                 "  регистрирует библиотеку элемента управления (/u — снимает регистрацию); /s — без окна сообщения.\n"
                 "  Библиотека загружается, и её код выполняется: регистрируйте только библиотеки, которым доверяете.\n"
                 "  Курсовой браузер создаёт на страницах только элементы, помеченные при регистрации как безопасные.\n");
    return help ? kDone : kUsage;
  }
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  // The library is named by its full path in the registry, whatever the
  // current folder: load it by its absolute path.
  const QString path = QFileInfo(QFile::decodeName(library.c_str())).absoluteFilePath();
  void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    return Report(silent, kNotLoaded,
                  QString::fromUtf8("Не удалось загрузить «%1»: %2")
                      .arg(path, QString::fromStdString(vx::ToUtf8(vx::LibraryErrorText(dlerror())))),
                  argc, argv);
  auto fn = reinterpret_cast<PFN_DllRegisterServer>(dlsym(handle, entry));
  if (!fn)
    return Report(silent, kNoEntry,
                  QString::fromUtf8("«%1» загружена, но точка входа %2 не найдена: это не библиотека "
                                    "элемента управления.")
                      .arg(path, QString::fromLatin1(entry)),
                  argc, argv);
  HRESULT hr = fn();
  if (FAILED(hr))
    return Report(silent, kFailed,
                  QString::fromUtf8("Ошибка %1 в «%2»: код 0x%3.")
                      .arg(QString::fromLatin1(entry), path)
                      .arg(quint32(hr), 8, 16, QLatin1Char('0')),
                  argc, argv);
  return Report(silent, kDone, QString::fromUtf8("%1 в «%2» выполнена успешно.").arg(QString::fromLatin1(entry), path),
                argc, argv);
}
