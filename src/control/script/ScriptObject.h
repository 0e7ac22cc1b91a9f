// The script's view of one control or one object a control returned: the
// members by name, and for a control its events. The script glue wraps it
// in a Proxy so that members read, write and call as properties.
#pragma once
#include <QJSValue>
#include <QObject>
#include <QVariant>

#include <memory>
#include <vector>

#include "control/host/ControlSite.h"

class QJSEngine;

namespace vx {

class TScriptObject : public QObject {
  Q_OBJECT
 public:
  TScriptObject(QJSEngine& engine, std::unique_ptr<TControlSite> site, QObject* parent);
  TScriptObject(QJSEngine& engine, TControlObject object, QObject* parent);
  ~TScriptObject() override;

  // "method", "property" or "" for a name the object does not have.
  Q_INVOKABLE QString kind(const QString& name) const;
  Q_INVOKABLE QJSValue call(const QString& name, const QJSValue& args);
  Q_INVOKABLE QJSValue get(const QString& name);
  Q_INVOKABLE void put(const QString& name, const QJSValue& value);
  Q_INVOKABLE bool attachEvent(const QString& event, const QJSValue& handler);
  Q_INVOKABLE bool detachEvent(const QString& event, const QJSValue& handler);

 private:
  QJSValue ToScript(const QVariant& v);
  QVariant FromScript(const QJSValue& v) const;
  template <class F>
  QJSValue Guard(F f);
  void OnEvent(const QString& event, QVariantList& args);

  QJSEngine& FEngine;
  std::unique_ptr<TControlSite> FSite;
  TControlObject FObject;
  std::vector<std::pair<QString, QJSValue>> FHandlers;
  DWORD FCookie = 0;
};

}  // namespace vx
