/*
 * Keeps the live controls of the current document and answers the requests its script sends.
 * Answer passes each message to the channel, which calls back Request; create, call, place and
 * drop then work on one map of controls keyed by element number. FDoc ties that map to a document:
 * hello sets it, and any other request naming a different document fails. Control errors become
 * failure answers during making and calling, while placing only logs them. Events go the other
 * way, through Fire, as script text.
 */
#include "browser/PageControls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegion>
#include <QWidget>

#include <cmath>

#include "browser/BridgeChannel.h"
#include "control/host/ControlSite.h"

namespace vx {

struct TPageControls::Control {
  std::unique_ptr<TControlSite> site;
  QString name;  // the element's id
  QRect rect;
  // False until a place request has activated the control; creating it alone does not.
  bool activated = false;
};

namespace {

QJsonObject Failure(const QString& message, qint64 code = 0) { return BridgeFailure(message, code); }

// Script values to the control's: whole numbers as integers.
QVariant FromScript(const QJsonValue& v) {
  if (v.isDouble()) {
    double d = v.toDouble();
    // Script numbers are all doubles: 3 becomes an int, while 2.5, and 3000000000, which an int
    // cannot hold, stay doubles.
    if (std::floor(d) == d && std::fabs(d) <= 2147483647.0) return QVariant(int(d));
    return QVariant(d);
  }
  return v.toVariant();
}

// Strings are settled before the number test, so the text "12" stays text instead of becoming 12.
// A value that is neither, such as a date, falls through to its text form.
QJsonValue ToScript(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return QJsonValue();
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: return v.toString();
    default: break;
  }
  bool number = false;
  double d = v.toDouble(&number);
  if (number) return d;
  return v.toString();
}

}  // namespace

TPageControls::TPageControls(QWidget* view, std::function<void(const QString&)> runScript, QObject* parent)
    : TPageControls(view, std::move(runScript), parent, &MakeSafeControl) {}

TPageControls::TPageControls(QWidget* view, std::function<void(const QString&)> runScript, QObject* parent,
                             TControlMaker maker)
    : QObject(parent), FView(view), FRunScript(std::move(runScript)), FMaker(std::move(maker)) {}

std::unique_ptr<TControlSite> TPageControls::MakeSafeControl(const std::string& classId) {
  // A page may make only what its maker marked safe for pages; anything else
  // registered on the computer stays an empty box.
  if (!TControlSite::SafeForScripting(classId))
    throw EControlError(0, QString::fromUtf8("Элемент «%1» не создан: он не помечен как безопасный для страниц.")
                               .arg(QString::fromStdString(classId).left(80)));
  return TControlSite::Create(classId);
}

TPageControls::~TPageControls() { Clear(); }

QString TPageControls::BridgeName() { return QStringLiteral("__vexlo_bridge"); }

void TPageControls::Clear() {
  // Noted before the map is emptied, so listeners hear only of a real change and already see a
  // count of zero.
  bool had = !FControls.empty();
  FControls.clear();  // each site closes its control, and with it the control's window
  if (had) emit ControlsChanged();
}

void TPageControls::NewDocument(const QString& doc) {
  // A repeated hello from the same document keeps its controls.
  if (doc == FDoc) return;
  Clear();
  FDoc = doc;
}

QString TPageControls::Answer(const QString& message) {
  return FChannel.Take(message, [this](const QJsonObject& r) { return Request(r); });
}

QJsonObject TPageControls::Request(const QJsonObject& r) {
  QString op = r.value("op").toString();
  QString doc = r.value("doc").toString();
  QJsonObject answer{{"ok", true}};
  if (op == "hello") {
    NewDocument(doc);
  } else if (doc != FDoc) {
    // A request of a document that is gone (a call from its unload handler
    // that arrived late): its controls no longer exist.
    answer = Failure(QString::fromUtf8("Страница уже закрыта."));
  } else if (op == "create") {
    answer = Create(r);
  } else if (op == "call") {
    answer = Call(r);
  } else if (op == "place") {
    // One failed item does not stop the others or change the answer, and listeners are told once
    // for the whole batch.
    for (const QJsonValue& item : r.value("items").toArray()) Place(item.toObject());
    emit ControlsChanged();
  } else if (op == "drop") {
    if (FControls.erase(r.value("el").toInt())) emit ControlsChanged();
  } else {
    answer = Failure("unknown request " + op);
  }
  return answer;
}

QJsonObject TPageControls::Create(const QJsonObject& r) {
  int el = r.value("el").toInt();
  auto control = std::make_unique<Control>();
  control->name = r.value("name").toString();
  // A page of thousands of controls would exhaust the computer: the first
  // ones are made, the rest stay empty boxes that say why.
  if (FControls.size() >= size_t(kMaxControls))
    return Failure(QString::fromUtf8("На странице больше %1 элементов управления: этот не создан.").arg(kMaxControls));
  try {
    control->site = FMaker(r.value("classid").toString().toStdString());
    // Comes before the control enters the map, so no call from the page can reach it without its
    // address.
    control->site->SetPageAddress(FPageAddress);
  } catch (const EControlError& e) {
    return Failure(e.Message(), e.Code());
  }
  QJsonArray members;
  for (const TMemberInfo& m : control->site->Members())
    members.append(QJsonObject{{"name", m.Name}, {"method", m.Method}, {"get", m.Readable}, {"put", m.Writable}});
  // The callback holds the element number, not the control, so Fire needs no lookup. Fire takes
  // the arguments as const, so the page's handler cannot change them.
  control->site->Advise([this, el](const QString& event, QVariantList& args) { Fire(el, event, args); });
  // A second create under the same number destroys the control held there before.
  FControls[el] = std::move(control);
  emit ControlsChanged();
  return QJsonObject{{"ok", true}, {"members", members}};
}

QJsonObject TPageControls::Call(const QJsonObject& r) {
  auto it = FControls.find(r.value("el").toInt());
  if (it == FControls.end()) return Failure(QString::fromUtf8("Элемент управления не создан."));
  TControlSite& site = *it->second->site;
  QString name = r.value("name").toString(), kind = r.value("kind").toString();
  QVariantList args;
  for (const QJsonValue& a : r.value("args").toArray()) args.append(FromScript(a));
  try {
    // Stays invalid after a put, which ToScript turns into null. Any kind other than get or put is
    // treated as a method call.
    QVariant value;
    if (kind == "get") {
      value = site.Get(name);
    } else if (kind == "put") {
      site.Put(name, args.value(0));
    } else {
      value = site.Call(name, args);
    }
    return QJsonObject{{"ok", true}, {"value", ToScript(value)}};
  } catch (const EControlError& e) {
    return Failure(e.Message(), e.Code());
  }
}

void TPageControls::Place(const QJsonObject& item) {
  auto it = FControls.find(item.value("el").toInt());
  if (it == FControls.end() || !FView) return;
  Control& c = *it->second;
  // Each edge is scaled and rounded by itself: at zoom 1.25 a width of 101 gives 126.25, so 126.
  auto px = [&](double css) { return int(std::lround(css * FZoom)); };
  QRect rect(px(item.value("x").toDouble()), px(item.value("y").toDouble()), px(item.value("w").toDouble()),
             px(item.value("h").toDouble()));
  QJsonArray clip = item.value("clip").toArray();
  // The clip is left, top, right, bottom, with the last two exclusive, but QRect's corner points
  // are inclusive, hence the -1: 0, 0, 100, 50 at zoom 1 ends at (99, 49).
  QRect visible = QRect(QPoint(px(clip.at(0).toDouble()), px(clip.at(1).toDouble())),
                        QPoint(px(clip.at(2).toDouble()) - 1, px(clip.at(3).toDouble()) - 1)) &
                  rect;
  bool shown = item.value("shown").toBool() && !visible.isEmpty();
  try {
    // Activation happens on the first placing even if the box is hidden. If it throws, the flag
    // stays false and the next place request tries again.
    if (!c.activated) {
      c.site->Activate(FView, rect);
      c.activated = true;
    } else if (rect != c.rect) {
      c.site->Move(rect);
    }
  } catch (const EControlError& e) {
    qWarning("browser: %s", qPrintable(e.Message()));
    return;
  }
  // Reached only on success, so a failed move is retried even when the same rectangle comes again.
  c.rect = rect;
  QWidget* w = c.site->Window();
  if (!w) return;
  // A mask is in the window's own coordinates: a box at (100, 200) visible from (100, 220) down
  // gets a mask starting at (0, 20).
  if (visible == rect)
    w->clearMask();
  else if (shown)
    w->setMask(QRegion(visible.translated(-rect.topLeft())));
  w->setVisible(shown);
  if (shown) w->raise();  // above the page's own drawing, also after the engine replaced it
}

void TPageControls::Fire(int el, const QString& event, const QVariantList& args) {
  if (!FRunScript) return;
  QJsonArray list;
  for (const QVariant& a : args) list.append(ToScript(a));
  // Values are written as JSON so that quotes in them cannot break the script. Cutting the outer
  // brackets turns ["d",3,"Click"] into three arguments, while the event's own list keeps its
  // brackets as the fourth.
  auto json = [](const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); };
  // (function(b){ if (b) b.fire(DOC, EL, EVENT, ARGS); })(window["NAME"]);
  QString values = json(QJsonArray{FDoc, el, event}).mid(1).chopped(1) + "," + json(list);
  QString call = "(function(b){ if (b) b.fire(" + values + "); })(window[" +
                 json(QJsonArray{BridgeName()}).mid(1).chopped(1) + "]);";
  FRunScript(call);
}

TControlSite* TPageControls::Site(int index) const {
  if (index < 0 || index >= int(FControls.size())) return nullptr;
  // The index follows ascending element numbers, so dropping a control shifts those after it.
  auto it = FControls.begin();
  std::advance(it, index);
  return it->second->site.get();
}

QWidget* TPageControls::Window(int index) const {
  TControlSite* s = Site(index);
  return s ? s->Window() : nullptr;
}

TControlSite* TPageControls::SiteNamed(const QString& id) const {
  // If two elements share an id, the one with the lower element number is found.
  for (const auto& [el, c] : FControls)
    if (c->name.compare(id, Qt::CaseInsensitive) == 0) return c->site.get();
  return nullptr;
}

QWidget* TPageControls::WindowNamed(const QString& id) const {
  TControlSite* s = SiteNamed(id);
  return s ? s->Window() : nullptr;
}

}  // namespace vx
