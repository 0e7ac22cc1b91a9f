#include "control/ocx/VexloX.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "control/abi/ComGuard.h"
#include "control/ocx/TypeLib.h"
#include "platform/Text.h"
#include "media/engine/WebMoviePlayer.h"
#include "player/Vexlo.h"

namespace vx::ocx {

std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

namespace {

// Sends the panel's click, double-click and resize to the sinks. A mouse
// action anywhere in the panel (its form, the form's board, the formula box)
// counts once, as the pupil made it: the filter watches the application,
// takes the event where it first arrives (the widget under the mouse) and
// skips the copies Qt passes on to the parents (same type, time and place).
// As on the platform the player comes from, a double click is one click and
// one double click: the release that ends it is no further click.
class TPanelEvents final : public QObject {
 public:
  explicit TPanelEvents(TVexloX& x) : FX(x) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (type == QEvent::Resize) {
      if (watched == FX.Panel() && FX.Events().HasSinks()) FX.Events().Fire(dispidOnResize, {});
      return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
      return false;
    auto* w = qobject_cast<QWidget*>(watched);
    TVexlo* panel = FX.Panel();
    auto* m = static_cast<QMouseEvent*>(e);
    if (!w || !panel || m->button() != Qt::LeftButton || (w != panel && !panel->isAncestorOf(w))) return false;
    const TAction action{type, m->timestamp(), m->globalPosition()};
    if (action == FLast) return false;  // the same action, passed on to a parent
    FLast = action;
    if (type == QEvent::MouseButtonPress) {
      FPressed = true;
    } else if (type == QEvent::MouseButtonDblClick) {
      FPressed = false;
      if (FX.Events().HasSinks()) FX.Events().Fire(dispidOnDblClick, {});
    } else if (std::exchange(FPressed, false) && FX.Events().HasSinks()) {
      FX.Events().Fire(dispidOnClick, {});
    }
    return false;
  }

 private:
  struct TAction {
    QEvent::Type type = QEvent::None;
    quint64 time = 0;
    QPointF at;
    bool operator==(const TAction&) const = default;
  };
  TVexloX& FX;
  TAction FLast;
  bool FPressed = false;
};

// An event argument by reference: the sink may change the value.
template <class T>
VARIANT ByRef(T* v) {
  VARIANT r;
  VariantInit(&r);
  r.vt = VARTYPE((std::is_same_v<T, LONG> ? VT_I4 : VT_BOOL) | VT_BYREF);
  r.byref = v;
  return r;
}

}  // namespace

// --- the object ----------------------------------------------------------------

TVexloX::TVexloX() {
  ++g_objects;
  FPanel = new TVexlo();
  // Windowless until a container activates it in place: laid out and painted
  // as shown, but never on the screen.
  FPanel->setAttribute(Qt::WA_DontShowOnScreen);
  FPanel->resize(862, 602);
  FPanel->show();
  BindPanelEvents();
  // A page with an animation may come: its player's engine is made ready
  // meanwhile, out of sight.
  media::WarmMoviePlayerSoon();
}

TVexloX::~TVexloX() {
  FFilter.reset();  // no more events from the panel's end
  delete FPanel.data();
  --g_objects;
}

void TVexloX::BindPanelEvents() {
  FFilter = std::make_unique<TPanelEvents>(*this);
  QCoreApplication::instance()->installEventFilter(FFilter.get());
}

HRESULT TVexloX::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IDispatch) || IsEqualGUID(iid, IID_IVexloX))
    *out = static_cast<IVexloX*>(this);
  else if (IsEqualGUID(iid, IID_IConnectionPointContainer))
    *out = static_cast<IConnectionPointContainer*>(this);
  else if (IsEqualGUID(iid, IID_IProvideClassInfo))
    *out = static_cast<IProvideClassInfo*>(this);
  else if (IsEqualGUID(iid, IID_IOleObject))
    *out = static_cast<IOleObject*>(this);
  else if (IsEqualGUID(iid, IID_IOleWindow) || IsEqualGUID(iid, IID_IOleInPlaceObject))
    *out = static_cast<IOleInPlaceObject*>(this);
  else if (IsEqualGUID(iid, IID_IVexloXHost))
    *out = static_cast<IVexloXHost*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG TVexloX::AddRef() { return ++FRefs; }

ULONG TVexloX::Release() {
  ULONG n = --FRefs;
  if (n == 0) delete this;
  return n;
}

HRESULT TVexloX::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT TVexloX::GetTypeInfo(UINT index, LCID, ITypeInfo** out) {
  if (!out) return E_POINTER;
  if (index != 0) return DISP_E_BADINDEX;
  *out = TypeInfoOf(kIVexloX);
  return S_OK;
}

HRESULT TVexloX::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return TypeInfoOf(kIVexloX)->GetIDsOfNames(names, count, ids);
}

HRESULT TVexloX::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argErr) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (!params) params = &none;
  // The object stays alive while a member runs, even if a sink releases it.
  TComPtr<IVexloX> self(TComPtr<IVexloX>::Attach(this));
  AddRef();
  return Guarded(
      [&] {
        try {
          InvokeMember(*this, id, flags, params, result);
        } catch (const EDispError& e) {
          if (argErr) *argErr = e.Arg;
          return e.Code;
        }
        return S_OK;
      },
      TGuardFor::Invoke, excep);
}

HRESULT TVexloX::RunMember(DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result, EXCEPINFO* excep) {
  // Dispatch order: the last argument first; a put names its value.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID put = DISPID_PROPERTYPUT;
  const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  DISPPARAMS p{reversed.empty() ? nullptr : reversed.data(), isPut ? &put : nullptr, UINT(reversed.size()),
               isPut ? 1u : 0u};
  return Invoke(id, IID_NULL, 0, flags, &p, result, excep, nullptr);
}

HRESULT TVexloX::EnumConnectionPoints(IEnumConnectionPoints** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT TVexloX::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualGUID(iid, DIID_IVexloXEvents)) return CONNECT_E_NOCONNECTION;
  *out = &FEvents;
  FEvents.AddRef();
  return S_OK;
}

HRESULT TVexloX::GetClassInfo(ITypeInfo** out) {
  if (!out) return E_POINTER;
  *out = TypeInfoOf(kVexloXClass);
  return S_OK;
}

// --- events ----------------------------------------------------------------------

HRESULT TEventPoint::QueryInterface(REFIID iid, void** out) {
  return QueryFor<IConnectionPoint>(this, iid, out, {&IID_IUnknown, &IID_IConnectionPoint});
}
ULONG TEventPoint::AddRef() { return FOwner.AddRef(); }
ULONG TEventPoint::Release() { return FOwner.Release(); }

HRESULT TEventPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = DIID_IVexloXEvents;
  return S_OK;
}

HRESULT TEventPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
  if (!out) return E_POINTER;
  *out = &FOwner;
  FOwner.AddRef();
  return S_OK;
}

HRESULT TEventPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  // Only a sink that offers the event interface is kept.
  TComPtr<IDispatch> d;
  if (FAILED(sink->QueryInterface(DIID_IVexloXEvents, d.PutVoid())) || !d) return CONNECT_E_CANNOTCONNECT;
  return Guarded([&] {
    FSinks.emplace_back(FNext, std::move(d));
    *cookie = FNext++;
    return S_OK;
  });
}

HRESULT TEventPoint::Unadvise(DWORD cookie) {
  for (auto it = FSinks.begin(); it != FSinks.end(); ++it)
    if (it->first == cookie) {
      FSinks.erase(it);
      return S_OK;
    }
  return CONNECT_E_NOCONNECTION;
}

HRESULT TEventPoint::EnumConnections(IEnumConnections** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

void TEventPoint::Fire(DISPID id, std::vector<VARIANT> args) {
  // Reverse order, as dispatch arguments go; a sink may unadvise meanwhile.
  std::vector<VARIANT> rev(args.rbegin(), args.rend());
  auto sinks = FSinks;
  for (auto& [cookie, sink] : sinks) {
    DISPPARAMS p{rev.empty() ? nullptr : rev.data(), nullptr, UINT(rev.size()), 0};
    sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &p, nullptr, nullptr, nullptr);
  }
}

// --- resizing ----------------------------------------------------------------------

void TVexloX::SetBounds(const QRect& r) {
  if (!FPanel) return;
  LONG w = r.width(), h = r.height();
  if (FEvents.HasSinks() && (w != FPanel->width() || h != FPanel->height())) {
    VARIANT_BOOL resize = VARIANT_TRUE;
    FEvents.Fire(dispidOnCanResize, {ByRef(&w), ByRef(&h), ByRef(&resize)});
    if (!FPanel) return;
    if (resize == VARIANT_FALSE) {
      w = FPanel->width();
      h = FPanel->height();
    } else {
      LONG minW = FPanel->minimumWidth(), minH = FPanel->minimumHeight();
      LONG maxW = FPanel->maximumWidth() >= QWIDGETSIZE_MAX ? 0 : FPanel->maximumWidth();
      LONG maxH = FPanel->maximumHeight() >= QWIDGETSIZE_MAX ? 0 : FPanel->maximumHeight();
      FEvents.Fire(dispidOnConstrainedResize, {ByRef(&minW), ByRef(&minH), ByRef(&maxW), ByRef(&maxH)});
      if (!FPanel) return;
      // 0 stands for no constraint.
      if (minW > 0 && w < minW) w = minW;
      if (minH > 0 && h < minH) h = minH;
      if (maxW > 0 && w > maxW) w = maxW;
      if (maxH > 0 && h > maxH) h = maxH;
    }
  }
  FPanel->setGeometry(r.x(), r.y(), std::max<LONG>(w, 0), std::max<LONG>(h, 0));
}

}  // namespace vx::ocx
