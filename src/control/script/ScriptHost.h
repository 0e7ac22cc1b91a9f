// TScriptHost: runs a script file on Qt's JavaScript engine as a course
// page's script runs: `new ActiveXObject("VexloX.VexloX")` (or
// "clsid:GUID") creates a control through TControlSite (registry, library,
// class factory; windowless), and its members are used by name exactly as a
// page uses them (v.Load(a, b, c), v.Check(), v.Col = "#FF0000", x = v.Col);
// a failing member throws a script exception with the control's message;
// v.attachEvent("OnResize", f) calls f with the event's arguments (a
// handler may return an array: its values replace the by-reference ones, in
// order). WScript.Echo(...) prints a line, WScript.Arguments(i) /
// .Item(i) / .length / .Count() give the arguments, WScript.Quit(n) ends
// the script with exit code n.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QJSEngine;

namespace vx {

class TScriptHost : public QObject {
  Q_OBJECT
 public:
  // controlLibrary: used when the class is not registered.
  explicit TScriptHost(std::string controlLibrary);
  ~TScriptHost() override;

  // Runs a script; the exit code: WScript.Quit's, 0 at the end, 1 after an
  // uncaught error (its message and line are written to standard error).
  int Run(const QString& file, const QStringList& args);

  // For the script's glue (not for other callers).
  Q_INVOKABLE QObject* create(const QString& classId);
  Q_INVOKABLE void echo(const QString& line);
  Q_INVOKABLE void quit(int code);

 private:
  std::unique_ptr<QJSEngine> FEngine;
  std::string FLibrary;
  bool FQuitting = false;
  int FExitCode = 0;
};

}  // namespace vx
