/*
 * The native end of the glue's Proxy objects. An instance stands either for a whole control
 * (FSite) or for an object that a member returned (FObject), and its operations choose between the
 * two. Values cross through FromScript and ToScript, and failures of the control become script
 * exceptions in Guard. Events take the opposite way: the first attachEvent connects to the site,
 * and OnEvent passes what arrives to the matching entries of FHandlers.
 */
#include "control/script/ScriptObject.h"

#include <QJSEngine>

#include "platform/QtText.h"

namespace vx {

TScriptObject::TScriptObject(QJSEngine& engine, std::unique_ptr<TControlSite> site, QObject* parent)
    : QObject(parent), FEngine(engine), FSite(std::move(site)) {}

TScriptObject::TScriptObject(QJSEngine& engine, TControlObject object, QObject* parent)
    : QObject(parent), FEngine(engine), FObject(std::move(object)) {}

// The callback given to Advise captures this, so it has to be disconnected before the object goes
// away.
TScriptObject::~TScriptObject() {
  if (FSite && FCookie) FSite->Unadvise(FCookie);
}

// throwError only marks the exception in the engine; the script sees it when the native call
// returns. The empty value returned with it is just a filler.
template <class F>
QJSValue TScriptObject::Guard(F f) {
  QJSValue result;
  try {
    result = f();
  } catch (const EControlError& e) {
    FEngine.throwError(QJSValue::GenericError, e.Message());
    return {};
  } catch (const EVexloError& e) {
    FEngine.throwError(QJSValue::GenericError, ToQString(e.what()));
    return {};
  }
  return result;
}

// The glue relies on the three answers: "method" yields a function, "property" is read at once,
// and an empty string means no such member. For a returned object only the existence of a name can
// be asked, so a known name counts as a property.
QString TScriptObject::kind(const QString& name) const {
  if (FSite) {
    const TMemberInfo* m = FSite->Find(name);
    if (!m) return {};
    return m->Method ? QStringLiteral("method") : QStringLiteral("property");
  }
  if (!FObject.Dispatch()) return {};
  std::u16string wide = name.toStdU16String();
  LPOLESTR names[1] = {wide.data()};
  DISPID id;
  return SUCCEEDED(FObject.Dispatch()->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ? QStringLiteral("property")
                                                                                   : QString();
}

QJSValue TScriptObject::call(const QString& name, const QJSValue& args) {
  QVariantList list;
  const int n = args.property(QStringLiteral("length")).toInt();
  for (int i = 0; i < n; ++i) list.append(FromScript(args.property(quint32(i))));
  return Guard([&] {
    QVariant r = FSite ? FSite->Call(name, list) : InvokeByName(FObject.Dispatch(), name, DISPATCH_METHOD, list);
    return ToScript(r);
  });
}

QJSValue TScriptObject::get(const QString& name) {
  return Guard([&] { return ToScript(FSite ? FSite->Get(name) : FObject.Get(name)); });
}

void TScriptObject::put(const QString& name, const QJSValue& value) {
  Guard([&] {
    if (FSite)
      FSite->Put(name, FromScript(value));
    else
      FObject.Put(name, FromScript(value));
    return QJSValue();
  });
}

// Returns false for a returned object, a handler that cannot be called or an event the control
// does not have. Attaching the same function twice stores it twice, so it runs twice per event and
// needs two detachEvent calls.
bool TScriptObject::attachEvent(const QString& event, const QJSValue& handler) {
  if (!FSite || !handler.isCallable()) return false;
  bool known = false;
  for (const QString& e : FSite->EventNames()) known = known || e.compare(event, Qt::CaseInsensitive) == 0;
  if (!known) return false;
  // One connection serves all handlers of this object; it is made with the first and stays until
  // the destructor, even when all are detached. If it cannot be made, the handler is not stored.
  if (!FCookie) {
    QJSValue ok = Guard([&] {
      FCookie = FSite->Advise([this](const QString& e, QVariantList& args) { OnEvent(e, args); });
      return QJSValue(FCookie != 0);
    });
    if (!FCookie) return false;
  }
  FHandlers.emplace_back(event, handler);
  return true;
}

bool TScriptObject::detachEvent(const QString& event, const QJSValue& handler) {
  for (auto it = FHandlers.begin(); it != FHandlers.end(); ++it)
    if (it->first.compare(event, Qt::CaseInsensitive) == 0 && it->second.strictlyEquals(handler)) {
      FHandlers.erase(it);
      return true;
    }
  return false;
}

void TScriptObject::OnEvent(const QString& event, QVariantList& args) {
  // Iterates over a copy because a handler may attach or detach while it runs; such changes count
  // from the next event on.
  auto handlers = FHandlers;
  for (auto& [name, f] : handlers) {
    if (name.compare(event, Qt::CaseInsensitive) != 0) continue;
    QJSValueList jsArgs;
    // Built anew for each handler, so a later one sees the values an earlier one has replaced.
    for (const QVariant& a : args) jsArgs.append(ToScript(a));
    QJSValue r = f.call(jsArgs);
    if (r.isError()) {
      // An error in a handler is the script's error: it surfaces where the
      // member that raised the event returns.
      std::fprintf(stderr, "vexlo run: %s (line %d, in the %s handler)\n",
                   r.property(QStringLiteral("message")).toString().toUtf8().constData(),
                   r.property(QStringLiteral("lineNumber")).toInt(), event.toUtf8().constData());
      continue;
    }
    if (r.isArray()) {
      const int n = r.property(QStringLiteral("length")).toInt();
      // With arguments (100, 50) a returned [80] gives (80, 50); values beyond the event's own
      // arguments are ignored.
      for (int i = 0; i < n && i < args.size(); ++i) args[i] = FromScript(r.property(quint32(i)));
    }
  }
}

QJSValue TScriptObject::ToScript(const QVariant& v) {
  // An object needs the glue's Proxy to be usable by member name, so the glue must have run
  // before. The wrapper is a child of this object and lives as long as it does.
  if (v.typeId() == qMetaTypeId<TControlObject>()) {
    auto* o = new TScriptObject(FEngine, v.value<TControlObject>(), this);
    QJSEngine::setObjectOwnership(o, QJSEngine::CppOwnership);
    return FEngine.globalObject().property(QStringLiteral("__vexloWrap")).call({FEngine.newQObject(o)});
  }
  if (!v.isValid()) return QJSValue(QJSValue::UndefinedValue);
  return FEngine.toScriptValue(v);
}

QVariant TScriptObject::FromScript(const QJSValue& v) const {
  // Recognises our own Proxy by its hidden property and passes the control's object behind it, so
  // one control can be an argument to another. Other objects fall through to the plain conversion.
  if (v.isObject() && !v.isArray()) {
    QJSValue target = v.property(QStringLiteral("__vexloTarget"));
    if (auto* o = qobject_cast<TScriptObject*>(target.toQObject())) {
      if (o->FSite) {
        // The attached pointer takes over a reference, and this AddRef supplies it; without it the
        // site's own reference would be given back.
        o->FSite->Dispatch()->AddRef();
        return QVariant::fromValue(TControlObject(TComPtr<IDispatch>::Attach(o->FSite->Dispatch())));
      }
      return QVariant::fromValue(o->FObject);
    }
  }
  // Undefined and null both become an invalid QVariant, so the difference between them is lost
  // here.
  if (v.isUndefined() || v.isNull()) return {};
  return v.toVariant();
}

}  // namespace vx
