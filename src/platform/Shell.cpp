#include "platform/Shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "platform/Files.h"
#include "platform/QtText.h"

namespace vx {

bool ShellOpen(const std::string& pathOrUrl) {
  QString s = ToQString(pathOrUrl);
  QUrl url;
  if (s.startsWith("http:", Qt::CaseInsensitive) || s.startsWith("https:", Qt::CaseInsensitive) ||
      s.startsWith("file:", Qt::CaseInsensitive))
    url = QUrl(s);
  else
    url = QUrl::fromLocalFile(QString::fromStdString(ResolvePath(pathOrUrl).string()));
  return QDesktopServices::openUrl(url);
}

bool StartHidden(const std::string& program, const std::vector<std::string>& args) {
  QProcess p;
  // A bare name is looked up on the search path; a path is resolved as the
  // course logic's paths are.
  bool bare = program.find_first_of("\\/") == std::string::npos;
  p.setProgram(bare ? ToQString(program) : QString::fromStdString(ResolvePath(program).string()));
  QStringList list;
  for (const auto& a : args) list << ToQString(a);
  p.setArguments(list);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.setStandardInputFile(QProcess::nullDevice());
  return p.startDetached();
}

}  // namespace vx
