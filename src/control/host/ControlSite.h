// TControlSite: the container side of one control. A container (the host
// window, the script host, the course browser) creates a control by its class
// identifier or programmatic identifier, places it in one of its widgets and
// from then on talks to it only through its dispatch interface, by member
// name, with QVariant values; events arrive through a connected sink.
//
//   auto site = vx::TControlSite::Create("VexloX.VexloX");   // or "clsid:3F6A...", "{3F6A...}"
//   site->Activate(pageWidget, QRect(10, 10, 862, 602));  // in place, a child of pageWidget
//   site->Call("Load", {"task.geo", pageUrl, "ivanova"});
//   int code = site->Call("Check").toInt();
//   site->Put("Col", "#FF0000");  QString col = site->Get("Col").toString();
//   site->Advise([](const QString& event, QVariantList& args) {   // args by reference:
//     if (event == "OnCanResize") args[0] = 400;                  // changed values go back
//   });
//   site->Move(QRect(...));  site->Deactivate();
//
// Creation: the registry (HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32, a
// ProgID through HKEY_CLASSES_ROOT\PROGID\CLSID) names the library; the
// library is loaded, its DllGetClassObject gives the class factory, the
// factory the object. When the class is not registered, the fallback library
// given (DefaultControlLibrary(): VexloXControl1.ocx beside the program, or
// PREFIX/lib/vexlo/ beside PREFIX/bin/ as the package installs it) is
// used. Every failure is an EControlError with the control's message.
//
// Values: QString <-> BSTR, bool <-> VARIANT_BOOL, int/uint <-> VT_I4 (the
// control converts to its member's type), double <-> VT_R8, a control's
// object (the font) comes back as a QVariant holding a TControlObject.
#pragma once
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/abi/ComPtr.h"
#include "control/abi/IVexloX.h"
#include "platform/Errors.h"

class QWidget;

namespace vx {

// A failing HRESULT; what() is the control's message in the code page,
// Message() the same in Unicode.
class EControlError : public EVexloError {
 public:
  EControlError(HRESULT code, const QString& message);
  HRESULT Code() const { return FCode; }
  const QString& Message() const { return FMessage; }

 private:
  HRESULT FCode;
  QString FMessage;
};

// One member as the control's type information describes it.
struct TMemberInfo {
  QString Name;           // as the type library spells it
  DISPID Id = 0;
  bool Method = false;    // callable
  bool Readable = false;  // readable property
  bool Writable = false;  // writable property (or put by reference)
  int Params = 0;         // of the method, without the result
};

// An object a member returned (a dispatch interface), callable by name.
class TControlObject {
 public:
  TControlObject() = default;
  explicit TControlObject(TComPtr<IDispatch> d) : FDisp(std::move(d)) {}
  IDispatch* Dispatch() const { return FDisp.Get(); }
  QVariant Get(const QString& name) const;
  void Put(const QString& name, const QVariant& value) const;

 private:
  TComPtr<IDispatch> FDisp;
};

// The programmatic identifier of our player control.
inline constexpr const char kVexloXProgId[] = "VexloX.VexloX";

class TControlSite {
 public:
  // Creates the control; classId is "VexloX.VexloX", "clsid:GUID" or "{GUID}"
  // / "GUID". fallbackLibrary is used when the class is not registered
  // ("" = none).
  static std::unique_ptr<TControlSite> Create(const std::string& classId,
                                              const std::string& fallbackLibrary = DefaultControlLibrary());
  // The registered library path of a class ("" when not registered).
  static std::string RegisteredLibrary(const std::string& classId);
  // VexloXControl1.ocx beside the running program.
  static std::string DefaultControlLibrary();
  // A site for an object already made (its own reference is taken).
  static std::unique_ptr<TControlSite> Adopt(IUnknown* object);
  // Whether a page may create the class: it is registered as safe for
  // scripting and for initialisation (the two component categories), or it
  // is our own player served from beside the program before registration.
  static bool SafeForScripting(const std::string& classId);

  ~TControlSite();
  TControlSite(const TControlSite&) = delete;
  TControlSite& operator=(const TControlSite&) = delete;

  // In-place activation: the control's window becomes a child of parent at
  // rect (parent coordinates) and is shown. Without Activate the control
  // runs windowless (its window exists but has no parent and is not shown).
  void Activate(QWidget* parent, const QRect& rect);
  void Move(const QRect& rect);
  void Deactivate();
  bool Active() const { return FActive; }
  QWidget* Window() const;  // the control's window, nullptr when it has none

  // Members.
  const std::vector<TMemberInfo>& Members() const { return FMembers; }
  const TMemberInfo* Find(const QString& name) const;  // case-insensitive
  // A method call, or a property read when the member is a property.
  QVariant Call(const QString& name, const QVariantList& args = {});
  QVariant Get(const QString& name);
  void Put(const QString& name, const QVariant& value);
  IDispatch* Dispatch() const { return FDisp.Get(); }
  // The control's interface for its container (nullptr for a control that
  // has none: another maker's).
  TComPtr<IVexloXHost> Host() const { return FUnk.As<IVexloXHost>(IID_IVexloXHost); }
  // Tells the control the page that holds it, before the page's script
  // runs (no-op for a control without the host interface).
  void SetPageAddress(const QString& address);
  IUnknown* Object() const { return FUnk.Get(); }
  std::string LibraryPath() const { return FLibrary; }

  // Events: the handler gets the event name and its arguments; for by
  // reference arguments, values the handler changes are written back.
  using EventHandler = std::function<void(const QString& event, QVariantList& args)>;
  // Connects a sink; returns its cookie (0 when the control has no events).
  DWORD Advise(EventHandler handler);
  void Unadvise(DWORD cookie);
  std::vector<QString> EventNames() const;

 private:
  TControlSite() = default;
  struct Sink;
  TComPtr<IUnknown> FUnk;
  TComPtr<IDispatch> FDisp;
  std::vector<TMemberInfo> FMembers;
  std::vector<std::pair<DISPID, QString>> FEvents;
  std::vector<std::pair<DWORD, TComPtr<IConnectionPoint>>> FConnections;
  std::string FLibrary;
  bool FActive = false;
};

// Invokes a dispatch member with QVariant values (shared with TControlObject).
QVariant InvokeByName(IDispatch* disp, const QString& name, WORD flags, const QVariantList& args);
// Conversions between VARIANT and QVariant (the rules above).
void ToVariant(const QVariant& in, VARIANT& out);
QVariant FromVariant(const VARIANT& v);

}  // namespace vx

Q_DECLARE_METATYPE(vx::TControlObject)
