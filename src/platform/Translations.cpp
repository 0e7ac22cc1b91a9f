#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vx {
namespace {

// Texts Qt's Russian catalogue leaves in English: the colour dialog's field
// of the colour's code.
class TMissingRussian : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    (void)disambiguation;
    (void)n;
    if (qstrcmp(context, "QColorDialog") == 0 && (qstrcmp(sourceText, "&HTML:") == 0 || qstrcmp(sourceText, "HTML:") == 0))
      return QString::fromUtf8("Код &цвета:");
    return {};
  }
};

}  // namespace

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
  // Asked before the catalogue: the translator installed last is asked first.
  QCoreApplication::installTranslator(new TMissingRussian(app));
  return true;
}

}  // namespace vx
