// TPageControls: the controls of the pages shown in one browser view, and
// the browser's side of the script bridge (bridge.js). The bridge's requests
// arrive as JSON texts; each is answered at once on the user-interface
// thread:
//   hello  {doc, url}          a new document: the controls of earlier ones
//                              are destroyed (unsaved work is the page's
//                              business, nothing is saved here)
//   create {doc, el, classid}  creates the control through the component path
//                              (registry -> library -> class factory) when the
//                              class is marked safe for scripting, tells it the
//                              page's address, gives its members as its type
//                              information names them
//   call   {doc, el, name, kind: method|get|put, args}
//                              a call through IDispatch; its value, or the
//                              control's message
//   place  {doc, items: [{el, x, y, w, h, clip, shown}]}
//                              where each element's box is now (CSS pixels of
//                              the viewport); the windows follow
//   drop   {doc, el}           the element left the page
// Events of a control go back to its page through `runScript`.
#pragma once
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "browser/BridgeChannel.h"

class QWidget;

namespace vx {

class TControlSite;

class TPageControls : public QObject {
  Q_OBJECT
 public:
  // Makes the control of a page's element from its class identifier, or
  // throws EControlError with the reason.
  using TControlMaker = std::function<std::unique_ptr<TControlSite>(const std::string& classId)>;
  // The browser's maker: only a class marked safe for pages (or our own
  // player), through the component path (registry -> library -> class factory).
  static std::unique_ptr<TControlSite> MakeSafeControl(const std::string& classId);

  // `view` is the widget the controls' windows are laid over; runScript runs
  // a script in the page's own world (asynchronously).
  // The second form makes the controls with `maker` instead.
  TPageControls(QWidget* view, std::function<void(const QString&)> runScript, QObject* parent = nullptr);
  TPageControls(QWidget* view, std::function<void(const QString&)> runScript, QObject* parent, TControlMaker maker);
  ~TPageControls() override;

  // The most controls one page gets; the rest stay empty with a note.
  static constexpr int kMaxControls = 32;

  // Answers one message of the bridge (a request's JSON text, or a piece of a
  // long request or answer: BridgeChannel.h); what goes back.
  QString Answer(const QString& message);
  // The name under which bridge.js gives the browser its functions in the
  // page (events, readiness). It reveals nothing: the token that marks the
  // bridge's requests stays inside bridge.js's closure.
  static QString BridgeName();
  void SetToken(const QString& token) { FToken = token; }
  // The address of the page shown, as the browser knows it (never as the
  // page says): each control created is told it before the page's script
  // uses it, and keeps to that page's course or site.
  void SetPageAddress(const QString& address) { FPageAddress = address; }

  // CSS pixels to view pixels.
  void SetZoom(double zoom) { FZoom = zoom; }
  // Destroys every control (the page is closed).
  void Clear();

  // For the host and the tests: the live controls of the current document.
  int Count() const { return int(FControls.size()); }
  TControlSite* Site(int index) const;
  QWidget* Window(int index) const;
  // The control whose element has this id attribute (nullptr when none).
  TControlSite* SiteNamed(const QString& id) const;
  QWidget* WindowNamed(const QString& id) const;

 signals:
  // A control was created, moved or dropped (the host may repaint or wait).
  void ControlsChanged();

 private:
  struct Control;
  QJsonObject Request(const QJsonObject& request);
  QJsonObject Create(const QJsonObject& r);
  QJsonObject Call(const QJsonObject& r);
  void Place(const QJsonObject& item);
  void Fire(int el, const QString& event, const QVariantList& args);
  void NewDocument(const QString& doc);

  QPointer<QWidget> FView;
  std::function<void(const QString&)> FRunScript;
  TControlMaker FMaker;
  QString FToken;
  QString FDoc;  // the current document
  QString FPageAddress;
  TBridgeChannel FChannel;
  double FZoom = 1.0;
  std::map<int, std::unique_ptr<Control>> FControls;  // by element number, current document only
};

}  // namespace vx
