// TVexloX: the automation object of one control instance. It owns the
// player panel TVexlo of the instance and speaks for it:
//   IVexloX (dual)           every member of the type library (TypeLib.h),
//                            through IDispatch and through its function
//                            table, converted and forwarded to the panel;
//   IConnectionPointContainer  one connection point, IVexloXEvents: the
//                            panel's can-resize, click, constrained-resize,
//                            double-click and resize events go to the sinks;
//   IProvideClassInfo        the coclass description;
//   IOleObject, IOleInPlaceObject  the in-place subset of VexloCom.h;
//   IVexloXHost              the container's own questions (VexloXHost.cpp):
//                            the page that holds the control, unsaved work,
//                            whether the content shows.
// Apartment-threaded: every call comes on the thread of the Qt application.
// No exception leaves a method (control/abi/ComGuard.h).
#pragma once
#include <QPointer>
#include <QRect>

#include <atomic>
#include <memory>
#include <vector>

#include "control/abi/ComPtr.h"
#include "control/abi/IVexloX.h"
#include "player/Vexlo.h"

namespace vx::ocx {

// The misc status of the class: simple frame, acts like a label, and the
// usual flags of a control (activate when visible, inside out, set client
// site first, recompose on resize, cannot link inside): 0x32191.
inline constexpr DWORD kMiscStatus = OLEMISC_SIMPLEFRAME | OLEMISC_ACTSLIKELABEL | OLEMISC_RECOMPOSEONRESIZE |
                                     OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
                                     OLEMISC_SETCLIENTSITEFIRST;
static_assert(kMiscStatus == 0x32191);

// Live objects and server locks of the library (DllCanUnloadNow).
extern std::atomic<long> g_objects;
extern std::atomic<long> g_locks;

class TVexloX;

// The connection point for IVexloXEvents; counted with its control.
class TEventPoint final : public IConnectionPoint {
 public:
  explicit TEventPoint(TVexloX& owner) : FOwner(owner) {}
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetConnectionInterface(IID* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** out) override;
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;
  HRESULT EnumConnections(IEnumConnections** out) override;

  bool HasSinks() const { return !FSinks.empty(); }
  // Sends an event to every sink; args in natural order (by reference ones
  // point at the caller's values, which the sinks may change).
  void Fire(DISPID id, std::vector<VARIANT> args);

 private:
  TVexloX& FOwner;
  std::vector<std::pair<DWORD, TComPtr<IDispatch>>> FSinks;
  DWORD FNext = 1;
};

// The font of the panel as a font object (Name, Size, Bold, Italic,
// Underline, Strikethrough, Weight, Charset); counted with its control.
class TFontObject final : public IDispatch {
 public:
  explicit TFontObject(TVexloX& owner) : FOwner(owner) {}
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                 UINT* argErr) override;

 private:
  HRESULT InvokeFontMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argErr);
  TVexloX& FOwner;
};

class TVexloX final : public IVexloX,
                      public IConnectionPointContainer,
                      public IProvideClassInfo,
                      public IOleObject,
                      public IOleInPlaceObject,
                      public IVexloXHost {
 public:
  TVexloX();
  ~TVexloX();
  TVexloX(const TVexloX&) = delete;
  TVexloX& operator=(const TVexloX&) = delete;

  // IUnknown
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // IDispatch
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) override;
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, UINT* argErr) override;
  // IVexloX's own slots (VexloXSlots.cpp), one per row of its member table.
#define VX_SLOT_TAIL override
  VX_IVEXLOX_SLOTS
#undef VX_SLOT_TAIL
  // IConnectionPointContainer
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;
  // IProvideClassInfo
  HRESULT GetClassInfo(ITypeInfo** out) override;
  // IOleObject (VexloXInPlace.cpp)
  HRESULT SetClientSite(IOleClientSite* site) override;
  HRESULT GetClientSite(IOleClientSite** out) override;
  HRESULT SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT Close(DWORD saveOption) override;
  HRESULT SetMoniker(DWORD, IUnknown*) override { return E_NOTIMPL; }
  HRESULT GetMoniker(DWORD, DWORD, IUnknown**) override { return E_NOTIMPL; }
  HRESULT InitFromData(IUnknown*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT GetClipboardData(DWORD, IUnknown**) override { return E_NOTIMPL; }
  HRESULT DoVerb(LONG verb, void* msg, IOleClientSite* site, LONG index, HWND parent, LPCRECT posRect) override;
  HRESULT EnumVerbs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT Update() override { return S_OK; }
  HRESULT IsUpToDate() override { return S_OK; }
  HRESULT GetUserClassID(CLSID* out) override;
  HRESULT GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  HRESULT SetExtent(DWORD, void*) override { return E_NOTIMPL; }
  HRESULT GetExtent(DWORD, void*) override { return E_NOTIMPL; }
  HRESULT Advise(IUnknown*, DWORD*) override { return E_NOTIMPL; }
  HRESULT Unadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT EnumAdvise(IUnknown**) override { return E_NOTIMPL; }
  HRESULT GetMiscStatus(DWORD aspect, DWORD* status) override;
  HRESULT SetColorScheme(void*) override { return E_NOTIMPL; }
  // IOleWindow, IOleInPlaceObject
  HRESULT GetWindow(HWND* out) override;
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT InPlaceDeactivate() override;
  HRESULT UIDeactivate() override { return S_OK; }
  HRESULT SetObjectRects(LPCRECT posRect, LPCRECT clipRect) override;
  HRESULT ReactivateAndUndo() override { return E_NOTIMPL; }
  // IVexloXHost (VexloXHost.cpp)
  HRESULT SetPageAddress(BSTR address) override;
  HRESULT GetPageAddress(BSTR* out) override;
  HRESULT WorkChanged(VARIANT_BOOL* out) override;
  HRESULT SaveWork(BSTR* failure) override;
  HRESULT ContentShown(VARIANT_BOOL* out) override;

  // Runs a member as Invoke does (args in the caller's order); its value in
  // *result. The function table's slots run through it.
  HRESULT RunMember(DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result, EXCEPINFO* excep);

  TVexlo* Panel() const { return FPanel.data(); }
  TEventPoint& Events() { return FEvents; }
  // New bounds for the panel, through OnCanResize and OnConstrainedResize.
  void SetBounds(const QRect& r);
  // The font: our font object; a font object put takes its properties over.
  IDispatch* FontObject() { return &FFont; }
  void TakeFont(IDispatch* font);

  // The standard members that keep the value last put.
  struct TKept {
    bool AutoScroll = false, AutoSize = false, DockSite = false, Ctl3D = true;
    bool ParentBackground = false, ParentColor = false, ParentCtl3D = true, DoubleBuffered = false;
    bool Visible = true, SubComponent = false;
    LONG BevelInner = 0, BevelOuter = 0, BevelKind = 0, DragMode = 0;
    SHORT DragCursor = -12;
  } Stock;

 private:
  void BindPanelEvents();
  std::atomic<ULONG> FRefs{0};
  QPointer<TVexlo> FPanel;
  std::unique_ptr<QObject> FFilter;
  TEventPoint FEvents{*this};
  TFontObject FFont{*this};
  bool FActive = false;
  friend class TFontObject;
  friend void InvokeMember(TVexloX&, DISPID, WORD, DISPPARAMS*, VARIANT*);
};

// The members of IVexloX (VexloXMembers.cpp). Failures of the panel come as
// exceptions; argument errors as EDispError.
void InvokeMember(TVexloX& x, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result);

// An argument the member cannot take: the HRESULT and the argument's position.
struct EDispError {
  HRESULT Code;
  UINT Arg = 0;
};

}  // namespace vx::ocx
