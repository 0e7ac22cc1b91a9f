/*
 * Runs a script file in a QJSEngine whose global object first gets ActiveXObject and WScript from
 * a piece of JavaScript glue. Calls go from the script into the glue and from there to the
 * invokable create, echo and quit. What create returns is wrapped in a Proxy that turns member
 * access into kind, call, get and put on the native object. Quitting works through shared state:
 * quit sets a flag and interrupts the engine, and Run looks at the flag once evaluation returns.
 */
#include "control/script/ScriptHost.h"

#include <QFile>
#include <QFileInfo>
#include <QJSEngine>

#include <cstdio>

#include "control/script/ScriptObject.h"
#include "platform/QtText.h"

namespace vx {
namespace {

// What a script sees besides the language: ActiveXObject and WScript.
constexpr char kGlue[] = R"JS(
(function (g, host, args, name, fullName) {
  function wrap(c) {
    return new Proxy({}, {
      get: function (t, p) {
        if (p === '__vexloTarget') return c;
        if (typeof p !== 'string') return undefined;
        if (p === 'attachEvent') return function (e, f) { return c.attachEvent(String(e), f); };
        if (p === 'detachEvent') return function (e, f) { return c.detachEvent(String(e), f); };
        var k = c.kind(p);
        if (k === 'method') return function () { return c.call(p, Array.prototype.slice.call(arguments)); };
        if (k === 'property') return c.get(p);
        return undefined;
      },
      set: function (t, p, v) { c.put(String(p), v); return true; },
      has: function (t, p) { return typeof p === 'string' && c.kind(p) !== ''; }
    });
  }
  g.__vexloWrap = wrap;
  g.ActiveXObject = function ActiveXObject(id) { return wrap(host.create(String(id))); };
  var a = function (i) { return args[i]; };
  Object.defineProperty(a, 'length', { value: args.length });
  for (var i = 0; i < args.length; ++i) a[i] = args[i];
  a.Item = function (i) { return args[i]; };
  a.Count = function () { return args.length; };
  g.WScript = {
    Echo: function () { host.echo(Array.prototype.map.call(arguments, String).join(' ')); },
    Arguments: a,
    Quit: function (n) { host.quit(n === undefined ? 0 : Number(n)); },
    ScriptName: name,
    ScriptFullName: fullName
  };
})
)JS";

// The line of the script where an error arose: the innermost frame of the
// script file on the error's stack (an error a control raises is thrown
// inside our glue), else the line the engine gives.
int ScriptLine(const QJSValue& error, const QString& file) {
  // A frame holds the path, a colon and the line. For the file "/c/t.js" the frame "f@/c/t.js:12"
  // matches at 2, the text from 2 + 7 + 1 = 10 on is "12", and the result is 12. Frames of the
  // glue do not contain the path and are passed over.
  const QStringList frames = error.property(QStringLiteral("stack")).toString().split('\n');
  for (const QString& frame : frames) {
    const qsizetype at = frame.lastIndexOf(file + ':');
    if (at >= 0) {
      bool ok = false;
      int line = frame.mid(at + file.size() + 1).section(':', 0, 0).toInt(&ok);
      if (ok) return line;
    }
  }
  return error.property(QStringLiteral("lineNumber")).toInt();
}

}  // namespace

TScriptHost::TScriptHost(std::string controlLibrary)
    : FEngine(std::make_unique<QJSEngine>()), FLibrary(std::move(controlLibrary)) {
  FEngine->installExtensions(QJSEngine::ConsoleExtension);
  // The host has no parent given here, and the engine would otherwise take ownership of such an
  // object once newQObject wraps it, leaving the garbage collector free to delete it.
  QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

// Left to QObject, the children would be deleted only after the members, and so after FEngine, to
// which they hold a reference.
TScriptHost::~TScriptHost() {
  // The controls go before the engine that holds their handlers.
  qDeleteAll(findChildren<TScriptObject*>(Qt::FindDirectChildrenOnly));
}

// The new object is a child of the host and stays C++ owned, so a control lives until the host
// goes, even if the script drops its last reference. On failure an exception is pending in the
// engine and the null result is not used.
QObject* TScriptHost::create(const QString& classId) {
  try {
    auto* o = new TScriptObject(*FEngine, TControlSite::Create(classId.toStdString(), FLibrary), this);
    QJSEngine::setObjectOwnership(o, QJSEngine::CppOwnership);
    return o;
  } catch (const EControlError& e) {
    FEngine->throwError(QJSValue::GenericError, e.Message());
  } catch (const EVexloError& e) {
    FEngine->throwError(QJSValue::GenericError, ToQString(e.what()));
  }
  return nullptr;
}

void TScriptHost::echo(const QString& line) {
  std::fputs((line + '\n').toUtf8().constData(), stdout);
  // Flushed per line so that output keeps its place among messages written to standard error.
  std::fflush(stdout);
}

// The flag has to go with the interrupt: an interrupted evaluation comes back as an error, and
// only FQuitting tells it from a real one.
void TScriptHost::quit(int code) {
  FQuitting = true;
  FExitCode = code;
  FEngine->setInterrupted(true);
}

int TScriptHost::Run(const QString& file, const QStringList& args) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "vexlo run: cannot read %s\n", file.toUtf8().constData());
    return 2;
  }
  QString source = QString::fromUtf8(f.readAll());
  QJSValue glue = FEngine->evaluate(QString::fromLatin1(kGlue));
  QJSValue jsArgs = FEngine->newArray(uint(args.size()));
  for (qsizetype i = 0; i < args.size(); ++i) jsArgs.setProperty(quint32(i), args[i]);
  const QFileInfo info(file);
  // The argument order must match the parameters of the function in kGlue: global object, host,
  // arguments, short name, full path.
  QJSValue set = glue.call(
      {FEngine->globalObject(), FEngine->newQObject(this), jsArgs, info.fileName(), info.absoluteFilePath()});
  if (glue.isError() || set.isError()) {  // our own glue: a fault of the program
    std::fprintf(stderr, "vexlo run: %s\n", (glue.isError() ? glue : set).toString().toUtf8().constData());
    return 1;
  }

  // The absolute path given here is what appears in stack frames, so ScriptLine must be passed the
  // same string to find its line.
  QJSValue result = FEngine->evaluate(source, info.absoluteFilePath());
  // Must come before the error test, or WScript.Quit(0) would be reported as a failed script with
  // exit code 1.
  if (FQuitting) return FExitCode;
  if (result.isError()) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%d: %s\n", info.fileName().toUtf8().constData(),
                 ScriptLine(result, info.absoluteFilePath()), result.toString().toUtf8().constData());
    return 1;
  }
  return 0;
}

}  // namespace vx
