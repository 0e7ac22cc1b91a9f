/*
 * Hosts an in-process COM control inside a Qt program and talks to it through IDispatch. Create
 * turns a class name into a GUID, loads the library for it, asks its class factory for an object
 * and hands that to Adopt, which reads the control's members and events from its type information.
 * Calls and property access go through InvokeByName, which converts QVariant to VARIANT and back
 * and throws EControlError on failure. Events travel the other way: Advise connects a Sink, whose
 * Deliver converts the arguments, runs the handler and writes changed values back. Connections are
 * cut before the object is closed.
 */
#include "control/host/ControlSite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <dlfcn.h>

#include <cstring>

#include "control/abi/ComGuard.h"
#include "control/host/ServerPath.h"

#include "platform/QtText.h"
#include "platform/Registry.h"
#include "platform/SystemErrors.h"

namespace vx {
namespace {

// The length comes from the BSTR itself, so text with embedded NULs survives. A null BSTR, which
// COM treats as empty text, gives a null QString.
QString FromBstr(BSTR b) {
  return b ? QString::fromUtf16(b, qsizetype(SysStringLen(b))) : QString();
}

// The caller owns the result and must free it or place it in a VARIANT that will.
BSTR ToBstr(const QString& s) { return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.utf16()), UINT(s.size())); }

[[noreturn]] void Fail(HRESULT hr, const QString& what) { throw EControlError(hr, what); }

// The cast to quint32 keeps a failing HRESULT, which is negative as a signed number, from printing
// with a minus sign: E_FAIL gives 0x80004005.
QString HexCode(HRESULT hr) { return QStringLiteral("0x%1").arg(quint32(hr), 8, 16, QLatin1Char('0')); }

// The class identifier a name stands for: "clsid:GUID", "{GUID}", "GUID" or
// a programmatic identifier registered under HKEY_CLASSES_ROOT.
bool ResolveClassId(const std::string& name, GUID& out) {
  std::string s = name;
  // The built-in answer applies only while the registry has no CLSID key for this name; once there
  // is one, the lookup below decides.
  if (QString::fromStdString(name).compare(QLatin1String(kVexloXProgId), Qt::CaseInsensitive) == 0 &&
      !TRegistry(TRegistry::Root::ClassesRoot).KeyExists(name + "\\CLSID")) {
    out = CLSID_VexloX;  // our own control, also before it is registered
    return true;
  }
  // The size test demands at least one character after the prefix, so a bare "clsid:" is left
  // whole and goes on as an ordinary name.
  if (s.size() > 6 && QString::fromStdString(s.substr(0, 6)).compare("clsid:", Qt::CaseInsensitive) == 0)
    s = s.substr(6);
  if (GuidFromString(s.c_str(), &out)) return true;
  TRegistry reg(TRegistry::Root::ClassesRoot);
  // The lookup uses the full name as given, not the text with its prefix removed. The default
  // value of the CLSID subkey holds the GUID, and a value that does not parse counts as not found.
  if (!reg.OpenKey(FromQString(QString::fromStdString(name)) + "\\CLSID", false)) return false;
  return GuidFromString(reg.ReadString("").c_str(), &out) != 0;
}

std::string ClassIdText(const GUID& g) {
  // Braced GUID text is 38 characters, 32 digits with 4 hyphens and 2 braces, and the terminating
  // NUL makes 39.
  char buf[39];
  GuidToString(&g, buf);
  return buf;
}

}  // namespace

EControlError::EControlError(HRESULT code, const QString& message)
    : EVexloError(FromQString(message)), FCode(code), FMessage(message) {}

// --- values ----------------------------------------------------------------

void ToVariant(const QVariant& in, VARIANT& out) {
  // The old content of out is overwritten without being released, so out must not own anything on
  // entry. Null and invalid values stop here and leave VT_EMPTY.
  VariantInit(&out);
  switch (in.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return;
    case QMetaType::Bool:
      out.vt = VT_BOOL;
      out.boolVal = in.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      out.vt = VT_I4;
      out.lVal = LONG(in.toLongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      out.vt = VT_R8;
      out.dblVal = in.toDouble();
      return;
    default: break;
  }
  // The exact type test keeps values that are merely convertible to TControlObject out of this
  // branch; they are passed as text below.
  if (in.canConvert<TControlObject>() && in.typeId() == qMetaTypeId<TControlObject>()) {
    IDispatch* d = in.value<TControlObject>().Dispatch();
    out.vt = VT_DISPATCH;
    out.pdispVal = d;
    // The VARIANT holds its own reference, because clearing a VT_DISPATCH value releases the
    // pointer.
    if (d) d->AddRef();
    return;
  }
  // Whatever has no case above travels as the text QVariant makes of it, which is empty when there
  // is no conversion to a string.
  out.vt = VT_BSTR;
  out.bstrVal = ToBstr(in.toString());
}

// Converts without taking anything from v: strings are copied and an object gets a reference of
// its own, so the caller still clears its VARIANT. Types without a case give an invalid QVariant.
QVariant FromVariant(const VARIANT& v) {
  if (v.vt & VT_BYREF) {
    // A by-reference value is read by copying what it points to into a plain VARIANT and
    // converting that. The copy only borrows strings and objects, so it must not be cleared: they
    // still belong to the caller.
    VARIANT plain;
    VariantInit(&plain);
    plain.vt = VARTYPE(v.vt & ~VT_BYREF);
    if (!v.byref) return {};
    switch (plain.vt) {
      case VT_UI1: plain.bVal = *v.pbVal; break;
      case VT_I2: plain.iVal = *v.piVal; break;
      case VT_UI2: plain.uiVal = *v.puiVal; break;
      case VT_I4: case VT_INT: plain.lVal = *v.plVal; break;
      case VT_UI4: case VT_UINT: plain.ulVal = *v.pulVal; break;
      case VT_R8: plain.dblVal = *v.pdblVal; break;
      case VT_BOOL: plain.boolVal = *v.pboolVal; break;
      case VT_BSTR: plain.bstrVal = *v.pbstrVal; break;
      case VT_DISPATCH: plain.pdispVal = *v.ppdispVal; break;
      // A reference to a whole VARIANT carries its type inside the target, so the target is
      // converted directly.
      case VT_VARIANT: return FromVariant(*v.pvarVal);
      default: return {};
    }
    return FromVariant(plain);
  }
  switch (v.vt) {
    // VARIANT_TRUE is -1, so the test is against VARIANT_FALSE and any nonzero value counts as
    // true.
    case VT_BOOL: return QVariant(v.boolVal != VARIANT_FALSE);
    case VT_I1: return QVariant(int(v.cVal));
    case VT_UI1: return QVariant(int(v.bVal));
    case VT_I2: return QVariant(int(v.iVal));
    case VT_UI2: return QVariant(int(v.uiVal));
    case VT_I4: case VT_INT: return QVariant(int(v.lVal));
    case VT_UI4: case VT_UINT: return QVariant(uint(v.ulVal));
    case VT_R4: return QVariant(double(v.fltVal));
    case VT_R8: return QVariant(v.dblVal);
    case VT_BSTR: return QVariant(FromBstr(v.bstrVal));
    case VT_DISPATCH: {
      if (!v.pdispVal) return {};
      // This reference is the one the returned TControlObject takes over, so it stays valid after
      // the caller clears v.
      v.pdispVal->AddRef();
      return QVariant::fromValue(TControlObject(TComPtr<IDispatch>::Attach(v.pdispVal)));
    }
    default: return {};
  }
}

// Writes a changed value back into a by-reference argument.
static void WriteBack(const QVariant& value, VARIANT& arg) {
  // Arguments passed by value have nowhere to write to; a handler's change to one is dropped
  // without an error.
  if (!(arg.vt & VT_BYREF) || !arg.byref) return;
  switch (arg.vt & ~VT_BYREF) {
    case VT_I4: case VT_INT: *arg.plVal = LONG(value.toLongLong()); break;
    case VT_I2: *arg.piVal = SHORT(value.toInt()); break;
    case VT_UI1: *arg.pbVal = BYTE(value.toUInt()); break;
    case VT_BOOL: *arg.pboolVal = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_R8: *arg.pdblVal = value.toDouble(); break;
    case VT_BSTR:
      // The string behind the reference is replaced, so the old one is freed first or it would
      // leak. SysFreeString accepts null.
      SysFreeString(*arg.pbstrVal);
      *arg.pbstrVal = ToBstr(value.toString());
      break;
    default: break;
  }
}

// Resolves the name on each call, then invokes the id it got. Throws EControlError when the object
// is null, the name is unknown or the call fails; a member without a result gives an invalid
// QVariant.
QVariant InvokeByName(IDispatch* disp, const QString& name, WORD flags, const QVariantList& args) {
  if (!disp) Fail(E_POINTER, QString::fromUtf8("нет объекта"));
  // GetIDsOfNames takes non-const pointers, so the name needs a writable copy that lives through
  // the call.
  std::u16string wide = name.toStdU16String();
  LPOLESTR names[1] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = disp->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (FAILED(hr)) Fail(hr, QString::fromUtf8("У объекта нет члена «%1».").arg(name));
  std::vector<TVariant> argv(args.size());
  // IDispatch expects arguments last to first: of three, args[0] goes to argv[2] and args[2] to
  // argv[0].
  for (qsizetype i = 0; i < args.size(); ++i) ToVariant(args[i], argv[argv.size() - 1 - size_t(i)]);
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{argv.empty() ? nullptr : argv.data(), nullptr, UINT(argv.size()), 0};
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    // A property put must label the new value with DISPID_PROPERTYPUT. The one named argument is
    // argv[0], which the reversal above makes the last item of args; earlier items would be
    // property indexes.
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  TVariant result;
  EXCEPINFO excep{};
  UINT argErr = 0;
  hr = disp->Invoke(id, IID_NULL, 0, flags, &params, &result, &excep, &argErr);
  // The description is copied before the strings are freed. The caller of Invoke owns all three
  // EXCEPINFO strings; on success they are still null from the initializer.
  QString message = FromBstr(excep.bstrDescription);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
  if (FAILED(hr)) {
    // The object's own description is preferred; the member name and code stand in only when it
    // gave none.
    if (message.isEmpty()) message = QString::fromUtf8("Ошибка %1 (код %2).").arg(name, HexCode(hr));
    Fail(hr, message);
  }
  return FromVariant(result);
}

// A TControlObject without an object throws E_POINTER from InvokeByName.
QVariant TControlObject::Get(const QString& name) const {
  return InvokeByName(FDisp.Get(), name, DISPATCH_PROPERTYGET, {});
}

void TControlObject::Put(const QString& name, const QVariant& value) const {
  InvokeByName(FDisp.Get(), name, DISPATCH_PROPERTYPUT, {value});
}

// --- the event sink ----------------------------------------------------------

struct TControlSite::Sink final : IDispatch {
  Sink(IID iid, std::vector<std::pair<DISPID, QString>> names, EventHandler handler)
      : FIid(iid), FNames(std::move(names)), FHandler(std::move(handler)) {}
  HRESULT QueryInterface(REFIID iid, void** out) override {
    // Connection points commonly ask a sink for the source interface itself, so FIid is answered
    // too, with the same IDispatch pointer.
    return QueryFor<IDispatch>(this, iid, out, {&IID_IUnknown, &IID_IDispatch, &FIid});
  }
  ULONG AddRef() override { return ++FRefs; }
  ULONG Release() override {
    ULONG n = --FRefs;
    if (n == 0) delete this;
    return n;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  // The sink offers no type information and resolves no names; the control is expected to call
  // Invoke with ids from its own source interface.
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // The container's handler runs guarded: what it throws becomes the
  // control's failing HRESULT, never an exception inside the control.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO* excep, UINT*) override {
    return Guarded([&] { return Deliver(id, params); }, TGuardFor::Invoke, excep);
  }

 private:
  // Runs the handler for one event. The id is mapped to a name through the list read when the sink
  // was connected; an id not in it is refused before any argument is converted.
  HRESULT Deliver(DISPID id, DISPPARAMS* params) {
    QString name;
    for (const auto& [d, n] : FNames)
      if (d == id) name = n;
    if (name.isEmpty()) return DISP_E_MEMBERNOTFOUND;
    QVariantList args;
    UINT n = params ? params->cArgs : 0;
    // Undoes the last-to-first order: with n = 3, args[0] comes from rgvarg[2].
    for (UINT i = 0; i < n; ++i) args.append(FromVariant(params->rgvarg[n - 1 - i]));
    // This copy is compared after the handler returns, so only arguments it changed are written
    // back and the others keep the control's exact value.
    QVariantList before = args;
    FHandler(name, args);
    // The handler may have shortened the list, so the index is checked against its present size as
    // well as the original count.
    for (UINT i = 0; i < n && qsizetype(i) < args.size(); ++i)
      if (args[qsizetype(i)] != before[qsizetype(i)]) WriteBack(args[qsizetype(i)], params->rgvarg[n - 1 - i]);
    return S_OK;
  }

  IID FIid;
  std::vector<std::pair<DISPID, QString>> FNames;
  EventHandler FHandler;
  // Starts at zero, so the creator must take a reference before passing the sink on.
  ULONG FRefs = 0;
};

// --- creation ----------------------------------------------------------------

std::string TControlSite::DefaultControlLibrary() {
  // Qt can tell the program's directory only while an application object exists; without one the
  // result is empty, and Create then has no fallback.
  QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  if (dir.isEmpty()) return {};
  // Beside the program; installed as a package, PREFIX/lib/vexlo beside PREFIX/bin.
  const QString beside = QDir(dir).filePath(QStringLiteral("VexloXControl1.ocx"));
  const QString installed = QDir(dir).filePath(QStringLiteral("../lib/vexlo/VexloXControl1.ocx"));
  // The installed path is chosen only if the file beside the program is missing and the installed
  // one is there. With neither present the path beside the program is returned, so the result need
  // not name an existing file.
  if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
    return QFile::encodeName(QFileInfo(installed).absoluteFilePath()).toStdString();
  return QFile::encodeName(beside).toStdString();
}

bool TControlSite::SafeForScripting(const std::string& classId) {
  GUID clsid;
  if (!ResolveClassId(classId, clsid)) return false;
  // A class with no registered library has no categories to read, so the answer is true for
  // CLSID_VexloX and false for others. A registered class, this one included, must have both
  // category keys.
  if (RegisteredLibrary(ClassIdText(clsid)).empty()) return IsEqualGUID(clsid, CLSID_VexloX) != 0;
  TRegistry reg(TRegistry::Root::ClassesRoot);
  const std::string categories = "CLSID\\" + ClassIdText(clsid) + "\\Implemented Categories\\";
  return reg.KeyExists(categories + kCatSafeForScripting) && reg.KeyExists(categories + kCatSafeForInitializing);
}

void TControlSite::SetPageAddress(const QString& address) {
  TComPtr<IVexloXHost> host = Host();
  // A control without this interface has no use for the address, so that is not an error.
  if (!host) return;
  BSTR b = ToBstr(address);
  HRESULT hr = host->SetPageAddress(b);
  // The string remains ours after the call and is freed before Fail can throw, or a refusal would
  // leak it.
  SysFreeString(b);
  if (FAILED(hr)) Fail(hr, QString::fromUtf8("Элемент управления не принял адрес страницы «%1».").arg(address));
}

// Accepts the same name forms as Create. Empty means that the class is unknown, has no
// InprocServer32 key or names no library there; the file itself is not checked.
std::string TControlSite::RegisteredLibrary(const std::string& classId) {
  GUID clsid;
  if (!ResolveClassId(classId, clsid)) return {};
  TRegistry reg(TRegistry::Root::ClassesRoot);
  if (!reg.OpenKey("CLSID\\" + ClassIdText(clsid) + "\\InprocServer32", false)) return {};
  return ToQString(reg.ReadString("")).toStdString();
}

namespace {

// Members (or events) of one type description, merged by name.
void ReadMembers(ITypeInfo* info, std::vector<TMemberInfo>& out) {
  TYPEATTR* attr = nullptr;
  if (FAILED(info->GetTypeAttr(&attr))) return;
  WORD count = attr->cFuncs;
  // The count is copied out first because attr is invalid once released.
  info->ReleaseTypeAttr(attr);
  for (UINT i = 0; i < count; ++i) {
    FUNCDESC* f = nullptr;
    if (FAILED(info->GetFuncDesc(i, &f))) continue;
    BSTR name = nullptr;
    UINT got = 0;
    info->GetNames(f->memid, &name, 1, &got);
    QString n = FromBstr(name);
    SysFreeString(name);
    TMemberInfo* m = nullptr;
    // Entries are matched by member id: a property's getter and setter are separate descriptions
    // with one id, and here they become one entry that is both Readable and Writable. The name is
    // taken from the first.
    for (auto& e : out)
      if (e.Id == f->memid) m = &e;
    if (!m) {
      out.push_back(TMemberInfo{n, f->memid});
      // The pointer is used only within this pass, since a later push_back may move the vector's
      // elements.
      m = &out.back();
    }
    switch (f->invkind) {
      case INVOKE_FUNC:
        m->Method = true;
        m->Params = f->cParams;
        break;
      case INVOKE_PROPERTYGET: m->Readable = true; break;
      // What remains is the two kinds of property put, by value and by reference.
      default: m->Writable = true; break;
    }
    info->ReleaseFuncDesc(f);
  }
}

// The default source interface of a control: its identifier and members.
bool ReadEvents(IUnknown* unk, IID& iid, std::vector<std::pair<DISPID, QString>>& events) {
  TComPtr<IProvideClassInfo> pci;
  if (FAILED(unk->QueryInterface(IID_IProvideClassInfo, pci.PutVoid()))) return false;
  TComPtr<ITypeInfo> cls;
  if (FAILED(pci->GetClassInfo(cls.Put()))) return false;
  TYPEATTR* attr = nullptr;
  if (FAILED(cls->GetTypeAttr(&attr))) return false;
  WORD impl = attr->cImplTypes;
  cls->ReleaseTypeAttr(attr);
  for (UINT i = 0; i < impl; ++i) {
    INT flags = 0;
    HREFTYPE href = 0;
    TComPtr<ITypeInfo> src;
    // Both flags must be present: a source interface that is not the default one is skipped, as is
    // the default incoming interface.
    if (FAILED(cls->GetImplTypeFlags(i, &flags)) || (flags & (IMPLTYPEFLAG_FSOURCE | IMPLTYPEFLAG_FDEFAULT)) !=
                                                          (IMPLTYPEFLAG_FSOURCE | IMPLTYPEFLAG_FDEFAULT))
      continue;
    if (FAILED(cls->GetRefTypeOfImplType(i, &href)) || FAILED(cls->GetRefTypeInfo(href, src.Put()))) continue;
    if (FAILED(src->GetTypeAttr(&attr))) continue;
    // The identifier is copied before the release, which ends the life of attr.
    iid = attr->guid;
    src->ReleaseTypeAttr(attr);
    std::vector<TMemberInfo> members;
    ReadMembers(src.Get(), members);
    for (const auto& m : members) events.emplace_back(m.Id, m.Name);
    return true;
  }
  return false;
}

}  // namespace

// Throws EControlError at the first step that fails and never returns null. The registered library
// comes first; fallbackLibrary serves when none is registered or when the registered one does not
// load.
std::unique_ptr<TControlSite> TControlSite::Create(const std::string& classId, const std::string& fallbackLibrary) {
  const QString shown = QString::fromStdString(classId);
  GUID clsid;
  if (!ResolveClassId(classId, clsid))
    Fail(REGDB_E_CLASSNOTREG, QString::fromUtf8("Класс «%1» не зарегистрирован.").arg(shown));
  std::string library = RegisteredLibrary(ClassIdText(clsid));
  if (library.empty()) library = fallbackLibrary;
  if (library.empty())
    Fail(REGDB_E_CLASSNOTREG, QString::fromUtf8("Класс «%1» не зарегистрирован.").arg(shown));
  // The library stays loaded for the life of the process: objects it made may
  // outlive any one site, and Qt keeps references to its code.
  auto load = [](const std::string& path) {
    return dlopen(QFile::encodeName(QString::fromStdString(path)).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  };
  void* handle = load(library);
  if (!handle && !fallbackLibrary.empty() && fallbackLibrary != library && QFileInfo::exists(QString::fromStdString(fallbackLibrary))) {
    // A registration left behind by a library since removed: the one beside us serves.
    const QString first = ToQString(LibraryErrorText(dlerror()));
    handle = load(fallbackLibrary);
    if (handle)
      library = fallbackLibrary;
    else
      Fail(E_FAIL, QString::fromUtf8("Не удалось загрузить библиотеку элемента управления %1: %2")
                       .arg(QString::fromStdString(library), first));
  }
  if (!handle)
    Fail(E_FAIL, QString::fromUtf8("Не удалось загрузить библиотеку элемента управления %1: %2")
                     .arg(QString::fromStdString(library), ToQString(LibraryErrorText(dlerror()))));
  auto getClassObject = reinterpret_cast<PFN_DllGetClassObject>(dlsym(handle, "DllGetClassObject"));
  if (!getClassObject)
    Fail(E_FAIL, QString::fromUtf8("%1 — не библиотека элемента управления (нет точки входа DllGetClassObject).")
                     .arg(QString::fromStdString(library)));
  TComPtr<IClassFactory> factory;
  HRESULT hr = getClassObject(clsid, IID_IClassFactory, factory.PutVoid());
  if (FAILED(hr))
    Fail(hr, QString::fromUtf8("%1 не создаёт класс %2 (код %3).")
                 .arg(QString::fromStdString(library), QString::fromStdString(ClassIdText(clsid)), HexCode(hr)));
  TComPtr<IUnknown> object;
  hr = factory->CreateInstance(nullptr, IID_IUnknown, object.PutVoid());
  if (FAILED(hr)) Fail(hr, QString::fromUtf8("Не удалось создать элемент управления (код %1).").arg(HexCode(hr)));
  // Adopt takes its own reference; the one held here is released on return.
  std::unique_ptr<TControlSite> site = Adopt(object.Get());
  site->FLibrary = library;
  return site;
}

// Shares ownership of an existing object. It must support IDispatch; type information is optional,
// and without it the member list stays empty while calls by name still work.
std::unique_ptr<TControlSite> TControlSite::Adopt(IUnknown* object) {
  if (!object) Fail(E_POINTER, QString::fromUtf8("нет объекта"));
  std::unique_ptr<TControlSite> site(new TControlSite);
  object->AddRef();
  site->FUnk = TComPtr<IUnknown>::Attach(object);
  site->FDisp = site->FUnk.As<IDispatch>(IID_IDispatch);
  // Throwing here destroys the half-built site, so its destructor closes the object if it supports
  // IOleObject.
  if (!site->FDisp) Fail(E_NOINTERFACE, QString::fromUtf8("У элемента управления нет интерфейса диспетчеризации."));
  TComPtr<ITypeInfo> info;
  if (SUCCEEDED(site->FDisp->GetTypeInfo(0, 0, info.Put()))) ReadMembers(info.Get(), site->FMembers);
  IID events;
  // The result is ignored because a control without events is valid: EventNames is then empty and
  // Advise returns 0.
  ReadEvents(site->FUnk.Get(), events, site->FEvents);
  return site;
}

TControlSite::~TControlSite() {
  // Sinks are disconnected before Close, so events raised while closing do not reach handlers
  // whose owner may be going away.
  for (auto& [cookie, cp] : FConnections) cp->Unadvise(cookie);
  FConnections.clear();
  if (auto ole = FUnk.As<IOleObject>(IID_IOleObject)) ole->Close(0);
}

// --- in place ------------------------------------------------------------------

static RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

void TControlSite::Activate(QWidget* parent, const QRect& rect) {
  auto ole = FUnk.As<IOleObject>(IID_IOleObject);
  if (!ole) Fail(E_NOINTERFACE, QString::fromUtf8("Элемент управления не встраивается в окно."));
  RECT r = ToRect(rect);
  // The parent QWidget travels in the window handle parameter; Window casts the handle back the
  // same way. No client site is passed.
  HRESULT hr = ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, parent, &r);
  if (FAILED(hr)) Fail(hr, QString::fromUtf8("Не удалось встроить элемент управления в окно (код %1).").arg(HexCode(hr)));
  // Set only after the verb succeeded, so a failed activation leaves the flag as it was.
  FActive = true;
}

void TControlSite::Move(const QRect& rect) {
  auto ip = FUnk.As<IOleInPlaceObject>(IID_IOleInPlaceObject);
  if (!ip) Fail(E_NOINTERFACE, QString::fromUtf8("Элемент управления не встраивается в окно."));
  RECT r = ToRect(rect);
  // Position and clipping rectangle are the same, so the control shows in full.
  HRESULT hr = ip->SetObjectRects(&r, &r);
  if (FAILED(hr)) Fail(hr, QString::fromUtf8("Не удалось переместить элемент управления (код %1).").arg(HexCode(hr)));
}

void TControlSite::Deactivate() {
  if (auto ip = FUnk.As<IOleInPlaceObject>(IID_IOleInPlaceObject)) ip->InPlaceDeactivate();
  FActive = false;
}

// Null when the control has no IOleWindow or gives no window. The widget is not handed over to the
// caller.
QWidget* TControlSite::Window() const {
  auto w = FUnk.As<IOleWindow>(IID_IOleWindow);
  HWND h = nullptr;
  if (!w || FAILED(w->GetWindow(&h))) return nullptr;
  return static_cast<QWidget*>(h);
}

// --- members -------------------------------------------------------------------

const TMemberInfo* TControlSite::Find(const QString& name) const {
  // COM member names are case-insensitive, so the comparison is too. The pointer refers into
  // FMembers and must not outlive the site.
  for (const auto& m : FMembers)
    if (m.Name.compare(name, Qt::CaseInsensitive) == 0) return &m;
  return nullptr;
}

QVariant TControlSite::Call(const QString& name, const QVariantList& args) {
  const TMemberInfo* m = Find(name);
  // A name known only as a readable property is fetched, so Call works for it as well. Anything
  // else, including a name absent from the type information, is tried as a method, and the object
  // decides whether it exists.
  WORD flags = m && !m->Method && m->Readable ? DISPATCH_PROPERTYGET : DISPATCH_METHOD;
  return InvokeByName(FDisp.Get(), name, flags, args);
}

QVariant TControlSite::Get(const QString& name) { return InvokeByName(FDisp.Get(), name, DISPATCH_PROPERTYGET, {}); }

void TControlSite::Put(const QString& name, const QVariant& value) {
  InvokeByName(FDisp.Get(), name, DISPATCH_PROPERTYPUT, {value});
}

// --- events --------------------------------------------------------------------

DWORD TControlSite::Advise(EventHandler handler) {
  IID iid;
  std::vector<std::pair<DISPID, QString>> names;
  if (!ReadEvents(FUnk.Get(), iid, names)) return 0;
  auto cpc = FUnk.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
  TComPtr<IConnectionPoint> cp;
  if (!cpc || FAILED(cpc->FindConnectionPoint(iid, cp.Put()))) return 0;
  auto* sink = new Sink(iid, std::move(names), std::move(handler));
  // Our reference keeps the sink alive during Advise, where the control may add and release its
  // own. After the Release below the control's reference alone holds it; if the control kept none,
  // the sink is deleted there.
  sink->AddRef();
  DWORD cookie = 0;
  HRESULT hr = cp->Advise(sink, &cookie);
  sink->Release();
  if (FAILED(hr)) Fail(hr, QString::fromUtf8("Элемент управления не принял приёмник событий (код %1).").arg(HexCode(hr)));
  // The connection point is stored with the cookie because Unadvise must go to the same point that
  // issued it.
  FConnections.emplace_back(cookie, cp);
  return cookie;
}

void TControlSite::Unadvise(DWORD cookie) {
  for (auto it = FConnections.begin(); it != FConnections.end(); ++it)
    if (it->first == cookie) {
      it->second->Unadvise(cookie);
      // Erasing invalidates the iterator, so the loop must end here. An unknown cookie is ignored.
      FConnections.erase(it);
      return;
    }
}

std::vector<QString> TControlSite::EventNames() const {
  std::vector<QString> out;
  for (const auto& e : FEvents) out.push_back(e.second);
  return out;
}

}  // namespace vx

// Copies the registered library path of a class into the caller's buffer. Passing a null out is
// the way to ask for the length first; clsid and length are required.
extern "C" HRESULT VxRegisteredServer(const CLSID* clsid, char* out, size_t size, size_t* length) {
  if (!clsid || !length) return E_POINTER;
  *length = 0;
  return vx::Guarded([&] {
    char text[39];
    GuidToString(clsid, text);
    const std::string path = vx::TControlSite::RegisteredLibrary(text);
    if (path.empty()) return REGDB_E_CLASSNOTREG;
    *length = path.size();
    // The length excludes the NUL, so the buffer needs one byte more: a path of 20 bytes fits in
    // 21, while size 20 fails with length already set to 20.
    if (!out || path.size() >= size) return E_NOT_SUFFICIENT_BUFFER;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return S_OK;
  });
}
