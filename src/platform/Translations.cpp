#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vx {

bool InstallQtRussian() {
  static QTranslator* installed = nullptr;
  if (installed) return true;
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  auto translator = new QTranslator(app);
  // "qt_ru" gathers the catalogues of every Qt module (qtbase_ru, ...).
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), "qt", "_", folder) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  installed = translator;
  return true;
}

}  // namespace vx
