/* The component model of the Vexlo control, as a binary interface of our own
 * that C and C++ callers share (vexlo_com; it stands in for the system's
 * component libraries on platforms that have none).
 *
 * An object is a pointer to a pointer to a table of plain function pointers.
 * In C the table is spelled out (obj->lpVtbl->Invoke(obj, ...)); in C++ an
 * interface is a class of pure virtual functions without a virtual
 * destructor, which the Itanium C++ ABI lays out as the same table, with the
 * object pointer as the first argument. Every interface begins with the
 * three IUnknown entries; derived interfaces append theirs.
 *
 * Types: HRESULT (negative = failure), GUID, BSTR (UTF-16, its byte length in
 * the four bytes before the first character, zero-terminated), VARIANT (24
 * bytes: type, three reserved words, an 8-byte value), DISPPARAMS (arguments
 * in reverse order, named ones for property puts), EXCEPINFO (the failure
 * message in bstrDescription).
 *
 * In-place activation, the subset a container in the same process needs:
 *   IOleObject::DoVerb(OLEIVERB_INPLACEACTIVATE, NULL, site-or-NULL, 0,
 *                      parentWindow, &rect)  makes the control's window a
 *                      child of parentWindow (a QWidget*) at rect, shown;
 *   IOleInPlaceObject::SetObjectRects(&rect, &clip)  moves and resizes it;
 *   IOleWindow::GetWindow(&hwnd)  gives the control's window (a QWidget*);
 *   IOleInPlaceObject::InPlaceDeactivate() (and IOleObject::Close(0)) takes
 *   the window out of the container (hidden, no parent) until the next DoVerb;
 *   IOleObject::GetMiscStatus / GetUserClassID give the misc status flags and
 *   the class identifier. The control never calls back into a client site;
 *   the other entries answer E_NOTIMPL. An HWND is a QWidget* of the process.
 */
#ifndef VEXLO_CONTROL_ABI_VEXLOCOM_H
#define VEXLO_CONTROL_ABI_VEXLOCOM_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t HRESULT;
typedef int32_t SCODE;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t DWORD;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int32_t BOOL;
typedef int32_t DISPID;
typedef int32_t MEMBERID;
typedef uint32_t HREFTYPE;
typedef uint32_t LCID;
typedef uint16_t VARTYPE;
typedef int16_t VARIANT_BOOL;
typedef uint32_t OLE_COLOR;
typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef OLECHAR* BSTR;
typedef void* HWND; /* a QWidget* of the same process */

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

typedef struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
#ifdef __cplusplus
#define REFGUID const GUID&
#define REFIID const IID&
#define REFCLSID const CLSID&
#else
#define REFGUID const GUID*
#define REFIID const IID*
#define REFCLSID const CLSID*
#endif

/* HRESULT codes. */
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)
#define E_ABORT ((HRESULT)0x80004004)
#define E_FAIL ((HRESULT)0x80004005)
#define E_UNEXPECTED ((HRESULT)0x8000FFFF)
#define E_ACCESSDENIED ((HRESULT)0x80070005)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define E_NOT_SUFFICIENT_BUFFER ((HRESULT)0x8007007A)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154)
#define CONNECT_E_NOCONNECTION ((HRESULT)0x80040200)
#define CONNECT_E_ADVISELIMIT ((HRESULT)0x80040201)
#define CONNECT_E_CANNOTCONNECT ((HRESULT)0x80040202)
#define SELFREG_E_TYPELIB ((HRESULT)0x80040200)
#define SELFREG_E_CLASS ((HRESULT)0x80040201)
#define OLE_E_NOT_INPLACEACTIVE ((HRESULT)0x80040010)
#define OLEOBJ_E_INVALIDVERB ((HRESULT)0x80040181)
#define RPC_E_WRONG_THREAD ((HRESULT)0x8001010E)
#define DISP_E_UNKNOWNINTERFACE ((HRESULT)0x80020001)
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003)
#define DISP_E_PARAMNOTFOUND ((HRESULT)0x80020004)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005)
#define DISP_E_UNKNOWNNAME ((HRESULT)0x80020006)
#define DISP_E_NONAMEDARGS ((HRESULT)0x80020007)
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008)
#define DISP_E_EXCEPTION ((HRESULT)0x80020009)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000A)
#define DISP_E_BADINDEX ((HRESULT)0x8002000B)
#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000E)
#define DISP_E_PARAMNOTOPTIONAL ((HRESULT)0x8002000F)
#define TYPE_E_ELEMENTNOTFOUND ((HRESULT)0x8002802B)

/* BSTR: allocation, length, freeing (malloc'd, so any module may free). */
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);     /* characters, 0 for NULL */
UINT SysStringByteLen(BSTR text); /* bytes, 0 for NULL */

/* VARIANT. */
enum VARENUM {
  VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_BSTR = 8,
  VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13, VT_I1 = 16,
  VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_INT = 22, VT_UINT = 23, VT_VOID = 24,
  VT_HRESULT = 25, VT_PTR = 26, VT_USERDEFINED = 29, VT_BYREF = 0x4000
};

typedef struct IUnknown IUnknown;
typedef struct IDispatch IDispatch;
typedef struct ITypeInfo ITypeInfo;
typedef struct VARIANT VARIANT;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    int8_t cVal;
    BYTE bVal;
    SHORT iVal;
    USHORT uiVal;
    LONG lVal;
    ULONG ulVal;
    INT intVal;
    UINT uintVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    BYTE* pbVal;
    SHORT* piVal;
    USHORT* puiVal;
    LONG* plVal;
    ULONG* pulVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    BSTR* pbstrVal;
    IDispatch** ppdispVal;
    VARIANT* pvarVal;
    void* byref;
  };
};
typedef VARIANT VARIANTARG;

void VariantInit(VARIANT* v);
HRESULT VariantClear(VARIANT* v);                       /* frees a BSTR, releases an object */
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src); /* dest is cleared first */

/* Dispatch. */
#define DISPID_UNKNOWN ((DISPID)-1)
#define DISPID_VALUE ((DISPID)0)
#define DISPID_PROPERTYPUT ((DISPID)-3)
#define DISPID_BACKCOLOR ((DISPID)-501)
#define DISPID_FONT ((DISPID)-512)
#define DISPID_ENABLED ((DISPID)-514)
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

/* The properties of a font object (IFontDisp). */
#define DISPID_FONT_NAME ((DISPID)0)
#define DISPID_FONT_SIZE ((DISPID)2)
#define DISPID_FONT_BOLD ((DISPID)3)
#define DISPID_FONT_ITALIC ((DISPID)4)
#define DISPID_FONT_UNDER ((DISPID)5)
#define DISPID_FONT_STRIKE ((DISPID)6)
#define DISPID_FONT_WEIGHT ((DISPID)7)
#define DISPID_FONT_CHARSET ((DISPID)8)

typedef struct DISPPARAMS {
  VARIANTARG* rgvarg; /* the last argument first */
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
} DISPPARAMS;

typedef struct EXCEPINFO EXCEPINFO;
struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription; /* the failure message */
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

/* Type information (what a caller needs to find members and their kinds). */
typedef enum TYPEKIND {
  TKIND_ENUM = 0, TKIND_RECORD, TKIND_MODULE, TKIND_INTERFACE, TKIND_DISPATCH, TKIND_COCLASS,
  TKIND_ALIAS, TKIND_UNION, TKIND_MAX
} TYPEKIND;
typedef enum FUNCKIND {
  FUNC_VIRTUAL = 0, FUNC_PUREVIRTUAL, FUNC_NONVIRTUAL, FUNC_STATIC, FUNC_DISPATCH
} FUNCKIND;
typedef enum INVOKEKIND {
  INVOKE_FUNC = 1, INVOKE_PROPERTYGET = 2, INVOKE_PROPERTYPUT = 4, INVOKE_PROPERTYPUTREF = 8
} INVOKEKIND;
typedef enum CALLCONV { CC_STDCALL = 4 } CALLCONV;
typedef enum VARKIND { VAR_PERINSTANCE = 0, VAR_STATIC, VAR_CONST, VAR_DISPATCH } VARKIND;

#define PARAMFLAG_NONE 0x0
#define PARAMFLAG_FIN 0x1
#define PARAMFLAG_FOUT 0x2
#define PARAMFLAG_FRETVAL 0x8
#define TYPEFLAG_FCANCREATE 0x2
#define TYPEFLAG_FCONTROL 0x20
#define TYPEFLAG_FDUAL 0x40
#define TYPEFLAG_FOLEAUTOMATION 0x100
#define TYPEFLAG_FDISPATCHABLE 0x1000
#define IMPLTYPEFLAG_FDEFAULT 0x1
#define IMPLTYPEFLAG_FSOURCE 0x2

typedef struct TYPEDESC TYPEDESC;
struct TYPEDESC {
  union {
    TYPEDESC* lptdesc; /* VT_PTR: what it points to */
    HREFTYPE hreftype; /* VT_USERDEFINED: GetRefTypeInfo finds the type */
  };
  VARTYPE vt;
};
typedef struct PARAMDESC {
  void* pparamdescex;
  USHORT wParamFlags;
} PARAMDESC;
typedef struct ELEMDESC {
  TYPEDESC tdesc;
  PARAMDESC paramdesc;
} ELEMDESC;
typedef struct IDLDESC {
  uintptr_t dwReserved;
  USHORT wIDLFlags;
} IDLDESC;

typedef struct TYPEATTR {
  GUID guid;
  LCID lcid;
  DWORD dwReserved;
  MEMBERID memidConstructor;
  MEMBERID memidDestructor;
  LPOLESTR lpstrSchema;
  ULONG cbSizeInstance;
  TYPEKIND typekind;
  WORD cFuncs;
  WORD cVars;
  WORD cImplTypes;
  WORD cbSizeVft;
  WORD cbAlignment;
  WORD wTypeFlags;
  WORD wMajorVerNum;
  WORD wMinorVerNum;
  TYPEDESC tdescAlias;
  IDLDESC idldescType;
} TYPEATTR;

typedef struct FUNCDESC {
  MEMBERID memid;
  SCODE* lprgscode;
  ELEMDESC* lprgelemdescParam; /* cParams entries */
  FUNCKIND funckind;
  INVOKEKIND invkind; /* method, property get, put or put by reference */
  CALLCONV callconv;
  SHORT cParams;
  SHORT cParamsOpt;
  SHORT oVft;
  SHORT cScodes;
  ELEMDESC elemdescFunc; /* the result type */
  WORD wFuncFlags;
} FUNCDESC;

typedef struct VARDESC {
  MEMBERID memid;
  LPOLESTR lpstrSchema;
  union {
    ULONG oInst;
    VARIANT* lpvarValue; /* VAR_CONST: an enumeration's value */
  };
  ELEMDESC elemdescVar;
  WORD wVarFlags;
  VARKIND varkind;
} VARDESC;

/* In-place activation. */
typedef struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT;
typedef const RECT* LPCRECT;
#define OLEIVERB_PRIMARY 0
#define OLEIVERB_SHOW (-1)
#define OLEIVERB_UIACTIVATE (-4)
#define OLEIVERB_INPLACEACTIVATE (-5)
#define OLEMISC_RECOMPOSEONRESIZE 0x1
#define OLEMISC_CANTLINKINSIDE 0x10
#define OLEMISC_INSIDEOUT 0x80
#define OLEMISC_ACTIVATEWHENVISIBLE 0x100
#define OLEMISC_SETCLIENTSITEFIRST 0x20000
#define OLEMISC_ACTSLIKELABEL 0x2000
#define OLEMISC_SIMPLEFRAME 0x10000

/* Opaque types that appear in the tables but that this model never passes. */
typedef struct IOleClientSite IOleClientSite;
typedef struct IEnumConnectionPoints IEnumConnectionPoints;
typedef struct IEnumConnections IEnumConnections;
typedef struct IConnectionPoint IConnectionPoint;
typedef struct IConnectionPointContainer IConnectionPointContainer;
typedef struct ITypeLib ITypeLib;

/* Standard identifiers (defined in vexlo_com). */
extern const IID IID_NULL;
extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_ITypeInfo;
extern const IID IID_IClassFactory;
extern const IID IID_IConnectionPointContainer;
extern const IID IID_IConnectionPoint;
extern const IID IID_IProvideClassInfo;
extern const IID IID_IOleObject;
extern const IID IID_IOleWindow;
extern const IID IID_IOleInPlaceObject;
extern const IID IID_IFontDisp;
/* The control's own identifiers. */
extern const CLSID CLSID_VexloX;
extern const IID IID_IVexloX;
extern const IID DIID_IVexloXEvents;
extern const IID IID_IVexloXHost;
extern const GUID LIBID_VexloXControl1;

static inline int IsEqualGUID(REFGUID a, REFGUID b) {
#ifdef __cplusplus
  const GUID* x = &a;
  const GUID* y = &b;
#else
  const GUID* x = a;
  const GUID* y = b;
#endif
  int i;
  if (x->Data1 != y->Data1 || x->Data2 != y->Data2 || x->Data3 != y->Data3) return 0;
  for (i = 0; i < 8; ++i)
    if (x->Data4[i] != y->Data4[i]) return 0;
  return 1;
}

/* "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional) -> GUID; 0 when malformed. */
int GuidFromString(const char* text, GUID* out);
/* GUID -> 38 characters with braces, upper case, and a terminating zero (39 bytes). */
void GuidToString(const GUID* guid, char out[39]);

/* The four entry points of an in-process server. */
typedef HRESULT (*PFN_DllGetClassObject)(REFCLSID clsid, REFIID iid, void** out);
typedef HRESULT (*PFN_DllCanUnloadNow)(void);
typedef HRESULT (*PFN_DllRegisterServer)(void);
typedef HRESULT (*PFN_DllUnregisterServer)(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* The interfaces, in C++ and in C: the same tables. */
#ifdef __cplusplus

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
};

struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* excep, UINT* argErr) = 0;
};

struct ITypeInfo : IUnknown {
  virtual HRESULT GetTypeAttr(TYPEATTR** out) = 0;
  virtual HRESULT GetTypeComp(IUnknown** out) = 0;
  virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** out) = 0;
  virtual HRESULT GetVarDesc(UINT index, VARDESC** out) = 0;
  virtual HRESULT GetNames(MEMBERID id, BSTR* names, UINT max, UINT* count) = 0;
  virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* out) = 0;
  virtual HRESULT GetImplTypeFlags(UINT index, INT* flags) = 0;
  virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) = 0;
  virtual HRESULT Invoke(void* instance, MEMBERID id, WORD flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* excep, UINT* argErr) = 0;
  virtual HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* helpContext,
                                   BSTR* helpFile) = 0;
  virtual HRESULT GetDllEntry(MEMBERID id, INVOKEKIND kind, BSTR* dll, BSTR* name, WORD* ordinal) = 0;
  virtual HRESULT GetRefTypeInfo(HREFTYPE href, ITypeInfo** out) = 0;
  virtual HRESULT AddressOfMember(MEMBERID id, INVOKEKIND kind, void** out) = 0;
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
  virtual HRESULT GetMops(MEMBERID id, BSTR* mops) = 0;
  virtual HRESULT GetContainingTypeLib(ITypeLib** lib, UINT* index) = 0;
  virtual void ReleaseTypeAttr(TYPEATTR* attr) = 0;
  virtual void ReleaseFuncDesc(FUNCDESC* desc) = 0;
  virtual void ReleaseVarDesc(VARDESC* desc) = 0;
};

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};

struct IConnectionPointContainer : IUnknown {
  virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) = 0;
  virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** out) = 0;
};

struct IConnectionPoint : IUnknown {
  virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** out) = 0;
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT Unadvise(DWORD cookie) = 0;
  virtual HRESULT EnumConnections(IEnumConnections** out) = 0;
};

struct IProvideClassInfo : IUnknown {
  virtual HRESULT GetClassInfo(ITypeInfo** out) = 0;
};

struct IOleObject : IUnknown {
  virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  virtual HRESULT GetClientSite(IOleClientSite** out) = 0;
  virtual HRESULT SetHostNames(LPCOLESTR app, LPCOLESTR obj) = 0;
  virtual HRESULT Close(DWORD saveOption) = 0;
  virtual HRESULT SetMoniker(DWORD which, IUnknown* moniker) = 0;
  virtual HRESULT GetMoniker(DWORD assign, DWORD which, IUnknown** out) = 0;
  virtual HRESULT InitFromData(IUnknown* data, BOOL creation, DWORD reserved) = 0;
  virtual HRESULT GetClipboardData(DWORD reserved, IUnknown** out) = 0;
  virtual HRESULT DoVerb(LONG verb, void* msg, IOleClientSite* site, LONG index, HWND parent,
                         LPCRECT posRect) = 0;
  virtual HRESULT EnumVerbs(IUnknown** out) = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT IsUpToDate() = 0;
  virtual HRESULT GetUserClassID(CLSID* out) = 0;
  virtual HRESULT GetUserType(DWORD form, LPOLESTR* out) = 0;
  virtual HRESULT SetExtent(DWORD aspect, void* size) = 0;
  virtual HRESULT GetExtent(DWORD aspect, void* size) = 0;
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT Unadvise(DWORD cookie) = 0;
  virtual HRESULT EnumAdvise(IUnknown** out) = 0;
  virtual HRESULT GetMiscStatus(DWORD aspect, DWORD* status) = 0;
  virtual HRESULT SetColorScheme(void* palette) = 0;
};

struct IOleWindow : IUnknown {
  virtual HRESULT GetWindow(HWND* out) = 0;
  virtual HRESULT ContextSensitiveHelp(BOOL enter) = 0;
};

struct IOleInPlaceObject : IOleWindow {
  virtual HRESULT InPlaceDeactivate() = 0;
  virtual HRESULT UIDeactivate() = 0;
  virtual HRESULT SetObjectRects(LPCRECT posRect, LPCRECT clipRect) = 0;
  virtual HRESULT ReactivateAndUndo() = 0;
};

#else /* C */

#define VX_IUNKNOWN_ENTRIES(T)                                   \
  HRESULT (*QueryInterface)(T * This, const IID* iid, void** out); \
  ULONG (*AddRef)(T * This);                                     \
  ULONG (*Release)(T * This)

#define VX_IDISPATCH_ENTRIES(T)                                                               \
  VX_IUNKNOWN_ENTRIES(T);                                                                     \
  HRESULT (*GetTypeInfoCount)(T * This, UINT * count);                                        \
  HRESULT (*GetTypeInfo)(T * This, UINT index, LCID lcid, ITypeInfo * *out);                  \
  HRESULT (*GetIDsOfNames)(T * This, const IID* iid, LPOLESTR* names, UINT count, LCID lcid,  \
                           DISPID* ids);                                                      \
  HRESULT (*Invoke)(T * This, DISPID id, const IID* iid, LCID lcid, WORD flags,               \
                    DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep, UINT* argErr)

typedef struct IUnknownVtbl { VX_IUNKNOWN_ENTRIES(IUnknown); } IUnknownVtbl;
struct IUnknown { const IUnknownVtbl* lpVtbl; };

typedef struct IDispatchVtbl { VX_IDISPATCH_ENTRIES(IDispatch); } IDispatchVtbl;
struct IDispatch { const IDispatchVtbl* lpVtbl; };

typedef struct ITypeInfoVtbl {
  VX_IUNKNOWN_ENTRIES(ITypeInfo);
  HRESULT (*GetTypeAttr)(ITypeInfo* This, TYPEATTR** out);
  HRESULT (*GetTypeComp)(ITypeInfo* This, IUnknown** out);
  HRESULT (*GetFuncDesc)(ITypeInfo* This, UINT index, FUNCDESC** out);
  HRESULT (*GetVarDesc)(ITypeInfo* This, UINT index, VARDESC** out);
  HRESULT (*GetNames)(ITypeInfo* This, MEMBERID id, BSTR* names, UINT max, UINT* count);
  HRESULT (*GetRefTypeOfImplType)(ITypeInfo* This, UINT index, HREFTYPE* out);
  HRESULT (*GetImplTypeFlags)(ITypeInfo* This, UINT index, INT* flags);
  HRESULT (*GetIDsOfNames)(ITypeInfo* This, LPOLESTR* names, UINT count, MEMBERID* ids);
  HRESULT (*Invoke)(ITypeInfo* This, void* instance, MEMBERID id, WORD flags, DISPPARAMS* params,
                    VARIANT* result, EXCEPINFO* excep, UINT* argErr);
  HRESULT (*GetDocumentation)(ITypeInfo* This, MEMBERID id, BSTR* name, BSTR* doc,
                              DWORD* helpContext, BSTR* helpFile);
  HRESULT (*GetDllEntry)(ITypeInfo* This, MEMBERID id, INVOKEKIND kind, BSTR* dll, BSTR* name,
                         WORD* ordinal);
  HRESULT (*GetRefTypeInfo)(ITypeInfo* This, HREFTYPE href, ITypeInfo** out);
  HRESULT (*AddressOfMember)(ITypeInfo* This, MEMBERID id, INVOKEKIND kind, void** out);
  HRESULT (*CreateInstance)(ITypeInfo* This, IUnknown* outer, const IID* iid, void** out);
  HRESULT (*GetMops)(ITypeInfo* This, MEMBERID id, BSTR* mops);
  HRESULT (*GetContainingTypeLib)(ITypeInfo* This, ITypeLib** lib, UINT* index);
  void (*ReleaseTypeAttr)(ITypeInfo* This, TYPEATTR* attr);
  void (*ReleaseFuncDesc)(ITypeInfo* This, FUNCDESC* desc);
  void (*ReleaseVarDesc)(ITypeInfo* This, VARDESC* desc);
} ITypeInfoVtbl;
struct ITypeInfo { const ITypeInfoVtbl* lpVtbl; };

typedef struct IClassFactory IClassFactory;
typedef struct IClassFactoryVtbl {
  VX_IUNKNOWN_ENTRIES(IClassFactory);
  HRESULT (*CreateInstance)(IClassFactory* This, IUnknown* outer, const IID* iid, void** out);
  HRESULT (*LockServer)(IClassFactory* This, BOOL lock);
} IClassFactoryVtbl;
struct IClassFactory { const IClassFactoryVtbl* lpVtbl; };

typedef struct IConnectionPointContainerVtbl {
  VX_IUNKNOWN_ENTRIES(IConnectionPointContainer);
  HRESULT (*EnumConnectionPoints)(IConnectionPointContainer* This, IEnumConnectionPoints** out);
  HRESULT (*FindConnectionPoint)(IConnectionPointContainer* This, const IID* iid,
                                 IConnectionPoint** out);
} IConnectionPointContainerVtbl;
struct IConnectionPointContainer { const IConnectionPointContainerVtbl* lpVtbl; };

typedef struct IConnectionPointVtbl {
  VX_IUNKNOWN_ENTRIES(IConnectionPoint);
  HRESULT (*GetConnectionInterface)(IConnectionPoint* This, IID* iid);
  HRESULT (*GetConnectionPointContainer)(IConnectionPoint* This, IConnectionPointContainer** out);
  HRESULT (*Advise)(IConnectionPoint* This, IUnknown* sink, DWORD* cookie);
  HRESULT (*Unadvise)(IConnectionPoint* This, DWORD cookie);
  HRESULT (*EnumConnections)(IConnectionPoint* This, IEnumConnections** out);
} IConnectionPointVtbl;
struct IConnectionPoint { const IConnectionPointVtbl* lpVtbl; };

typedef struct IProvideClassInfo IProvideClassInfo;
typedef struct IProvideClassInfoVtbl {
  VX_IUNKNOWN_ENTRIES(IProvideClassInfo);
  HRESULT (*GetClassInfo)(IProvideClassInfo* This, ITypeInfo** out);
} IProvideClassInfoVtbl;
struct IProvideClassInfo { const IProvideClassInfoVtbl* lpVtbl; };

typedef struct IOleInPlaceObject IOleInPlaceObject;
typedef struct IOleInPlaceObjectVtbl {
  VX_IUNKNOWN_ENTRIES(IOleInPlaceObject);
  HRESULT (*GetWindow)(IOleInPlaceObject* This, HWND* out);
  HRESULT (*ContextSensitiveHelp)(IOleInPlaceObject* This, BOOL enter);
  HRESULT (*InPlaceDeactivate)(IOleInPlaceObject* This);
  HRESULT (*UIDeactivate)(IOleInPlaceObject* This);
  HRESULT (*SetObjectRects)(IOleInPlaceObject* This, LPCRECT posRect, LPCRECT clipRect);
  HRESULT (*ReactivateAndUndo)(IOleInPlaceObject* This);
} IOleInPlaceObjectVtbl;
struct IOleInPlaceObject { const IOleInPlaceObjectVtbl* lpVtbl; };

/* IOleObject is used from C++ containers only: its C table is not spelled out. */
#endif /* __cplusplus */
#endif /* VEXLO_CONTROL_ABI_VEXLOCOM_H */
