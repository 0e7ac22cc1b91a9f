/* A container written in C: finds the control's library in the registry,
 * loads it, gets the class object, creates the control and drives it only
 * through its tables: GetIDsOfNames and Invoke, the function table of the
 * dual interface IVexloX (the same results as Invoke), a connection point
 * with an event sink written in C, the in-place object for new rectangles.
 *
 * usage: test_control_c_client COURSE   (a scratch copy of the sample course it may change)
 *        test_control_c_client --failing-start-up   (the player cannot start,
 *        e.g. its temporary folder cannot be made: the entry points say so) */
#include <dlfcn.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "control/abi/IVexloX.h"
#include "control/host/ServerPath.h"

static int failures = 0;
#define EXPECT(cond)                                                   \
  do {                                                                 \
    if (!(cond)) {                                                     \
      fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                      \
    }                                                                  \
  } while (0)

/* ASCII or UTF-8 without special characters -> a new BSTR. */
static BSTR Bstr(const char* s) {
  size_t n = strlen(s), i;
  OLECHAR* w = malloc((n + 1) * sizeof(OLECHAR));
  BSTR b;
  for (i = 0; i < n; ++i) w[i] = (OLECHAR)(unsigned char)s[i];
  b = SysAllocStringLen(w, (UINT)n);
  free(w);
  return b;
}

/* A BSTR holding only ASCII -> a static buffer. */
static const char* Ascii(BSTR b) {
  static char out[512];
  UINT i, n = SysStringLen(b);
  for (i = 0; i < n && i + 1 < sizeof out; ++i) out[i] = b[i] < 128 ? (char)b[i] : '?';
  out[i] = 0;
  return out;
}

static DISPID IdOf(IDispatch* d, const char* name) {
  BSTR n = Bstr(name);
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = d->lpVtbl->GetIDsOfNames(d, &IID_NULL, &n, 1, 0, &id);
  SysFreeString(n);
  return FAILED(hr) ? DISPID_UNKNOWN : id;
}

static EXCEPINFO lastError;

/* Invokes a member by name; args in the caller's order. */
static HRESULT Call(IDispatch* d, const char* name, WORD flags, VARIANT* args, UINT n, VARIANT* result) {
  VARIANT rev[4];
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS p;
  UINT i, argErr = 0;
  for (i = 0; i < n; ++i) rev[i] = args[n - 1 - i];
  p.rgvarg = n ? rev : NULL;
  p.cArgs = n;
  p.rgdispidNamedArgs = (flags & DISPATCH_PROPERTYPUT) ? &put : NULL;
  p.cNamedArgs = (flags & DISPATCH_PROPERTYPUT) ? 1 : 0;
  SysFreeString(lastError.bstrDescription);
  SysFreeString(lastError.bstrSource);
  memset(&lastError, 0, sizeof lastError);
  return d->lpVtbl->Invoke(d, IdOf(d, name), &IID_NULL, 0, flags, &p, result, &lastError, &argErr);
}

static VARIANT Str(const char* s) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = Bstr(s);
  return v;
}

static VARIANT Int(LONG x) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = x;
  return v;
}

/* --- the event sink ----------------------------------------------------- */

typedef struct Sink {
  IDispatch base;
  ULONG refs;
  int canResize, resize, other;
} Sink;

static HRESULT SinkQueryInterface(IDispatch* This, const IID* iid, void** out) {
  if (IsEqualGUID(iid, &IID_IUnknown) || IsEqualGUID(iid, &IID_IDispatch) || IsEqualGUID(iid, &DIID_IVexloXEvents)) {
    *out = This;
    This->lpVtbl->AddRef(This);
    return S_OK;
  }
  *out = NULL;
  return E_NOINTERFACE;
}
static ULONG SinkAddRef(IDispatch* This) { return ++((Sink*)This)->refs; }
static ULONG SinkRelease(IDispatch* This) { return --((Sink*)This)->refs; } /* lives on the stack */
static HRESULT SinkGetTypeInfoCount(IDispatch* This, UINT* n) {
  (void)This;
  *n = 0;
  return S_OK;
}
static HRESULT SinkGetTypeInfo(IDispatch* This, UINT i, LCID l, ITypeInfo** out) {
  (void)This, (void)i, (void)l;
  *out = NULL;
  return E_NOTIMPL;
}
static HRESULT SinkGetIDsOfNames(IDispatch* This, const IID* iid, LPOLESTR* names, UINT n, LCID l, DISPID* ids) {
  (void)This, (void)iid, (void)names, (void)n, (void)l, (void)ids;
  return E_NOTIMPL;
}
/* OnCanResize: NewWidth, NewHeight, Resize by reference; the sink asks for 400 wide. */
static HRESULT SinkInvoke(IDispatch* This, DISPID id, const IID* iid, LCID l, WORD flags, DISPPARAMS* p,
                          VARIANT* r, EXCEPINFO* e, UINT* a) {
  Sink* s = (Sink*)This;
  (void)iid, (void)l, (void)flags, (void)r, (void)e, (void)a;
  if (id == dispidOnCanResize) {
    ++s->canResize;
    if (p->cArgs == 3 && p->rgvarg[2].vt == (VT_I4 | VT_BYREF) && p->rgvarg[0].vt == (VT_BOOL | VT_BYREF))
      *p->rgvarg[2].plVal = 400;
  } else if (id == dispidOnResize) {
    ++s->resize;
  } else {
    ++s->other;
  }
  return S_OK;
}
static const IDispatchVtbl kSinkVtbl = {SinkQueryInterface, SinkAddRef,        SinkRelease, SinkGetTypeInfoCount,
                                        SinkGetTypeInfo,    SinkGetIDsOfNames, SinkInvoke};

static void SetRect(IOleInPlaceObject* ip, LONG w, LONG h) {
  RECT r;
  r.left = 0;
  r.top = 0;
  r.right = w;
  r.bottom = h;
  EXPECT(ip->lpVtbl->SetObjectRects(ip, &r, &r) == S_OK);
}

/* A BSTR result compared with ASCII text; frees it. */
static int TakeText(BSTR b, const char* expected) {
  int same = b && strcmp(Ascii(b), expected) == 0;
  SysFreeString(b);
  return same;
}

/* The type information of IVexloX gives each member its slot in the
 * function table: after the seven IDispatch entries, in the table's order,
 * where the C declaration of the table has it. */
static void ExpectSlotsOfTypeInfo(IDispatch* x) {
  ITypeInfo* ti = NULL;
  TYPEATTR* attr = NULL;
  FUNCDESC* f = NULL;
  UINT i;
  int found = 0;
  EXPECT(x->lpVtbl->GetTypeInfo(x, 0, 0, &ti) == S_OK);
  if (!ti) return;
  EXPECT(ti->lpVtbl->GetTypeAttr(ti, &attr) == S_OK);
  if (!attr) return;
  EXPECT(attr->wTypeFlags & TYPEFLAG_FDUAL);
  EXPECT(attr->cFuncs == kIVexloXSlots);
  for (i = 0; i < attr->cFuncs; ++i) {
    BSTR name = NULL;
    if (ti->lpVtbl->GetFuncDesc(ti, i, &f) != S_OK) {
      EXPECT(0);
      continue;
    }
    EXPECT(f->oVft == (SHORT)((7 + i) * sizeof(void*)));
    ti->lpVtbl->GetDocumentation(ti, f->memid, &name, NULL, NULL, NULL);
    if (strcmp(Ascii(name), "Load") == 0 && f->invkind == INVOKE_FUNC)
      found += f->oVft == (SHORT)offsetof(IVexloXVtbl, Load);
    if (strcmp(Ascii(name), "Col") == 0 && f->invkind == INVOKE_PROPERTYGET)
      found += f->oVft == (SHORT)offsetof(IVexloXVtbl, get_Col);
    if (strcmp(Ascii(name), "Font") == 0 && f->invkind == INVOKE_PROPERTYPUTREF)
      found += f->oVft == (SHORT)offsetof(IVexloXVtbl, putref_Font);
    if (strcmp(Ascii(name), "NumVar") == 0 && f->invkind == INVOKE_PROPERTYPUT)
      found += f->oVft == (SHORT)offsetof(IVexloXVtbl, put_NumVar);
    SysFreeString(name);
    ti->lpVtbl->ReleaseFuncDesc(ti, f);
  }
  EXPECT(found == 4);
  ti->lpVtbl->ReleaseTypeAttr(ti, attr);
}

/* The player cannot start in this process: the entry points and the
 * factory answer with failing codes, again and again, and nothing crashes. */
static int FailingStartUp(PFN_DllGetClassObject getClassObject, PFN_DllCanUnloadNow canUnload) {
  IClassFactory* factory = NULL;
  HRESULT first = getClassObject(&CLSID_VexloX, &IID_IClassFactory, (void**)&factory);
  EXPECT(FAILED(first) && factory == NULL);
  EXPECT(FAILED(getClassObject(&CLSID_VexloX, &IID_IClassFactory, (void**)&factory)) && factory == NULL);
  EXPECT(canUnload() == S_OK);
  if (failures) fprintf(stderr, "%d failure(s)\n", failures);
  return failures ? 1 : 0;
}

int main(int argc, char** argv) {
  char path[4096], page[4096], file[4096];
  void* lib;
  PFN_DllGetClassObject getClassObject;
  PFN_DllCanUnloadNow canUnload;
  IClassFactory* factory = NULL;
  IDispatch* x = NULL;
  IVexloX* dual = NULL;
  IDispatch* font = NULL;
  IUnknown* unk = NULL;
  size_t length = 0;
  BSTR text = NULL;
  BYTE code = 0;
  VARIANT_BOOL done = 5;
  OLE_COLOR color = 0;
  IConnectionPointContainer* cpc = NULL;
  IConnectionPoint* cp = NULL;
  IOleInPlaceObject* ip = NULL;
  Sink sink;
  DWORD cookie = 0;
  VARIANT args[3], r;
  FILE* f;
  HRESULT hr;

  if (argc != 2) {
    fprintf(stderr, "usage: %s COURSE\n", argv[0]);
    return 2;
  }
  /* The registry names the library. */
  EXPECT(VxRegisteredServer(&CLSID_VexloX, path, 4, &length) == E_NOT_SUFFICIENT_BUFFER && length > 4);
  if (VxRegisteredServer(&CLSID_VexloX, path, sizeof path, &length) != S_OK) {
    fprintf(stderr, "the control is not registered\n");
    return 1;
  }
  lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
    return 1;
  }
  getClassObject = (PFN_DllGetClassObject)dlsym(lib, "DllGetClassObject");
  canUnload = (PFN_DllCanUnloadNow)dlsym(lib, "DllCanUnloadNow");
  EXPECT(getClassObject && canUnload);
  if (!getClassObject || !canUnload) return 1;
  if (strcmp(argv[1], "--failing-start-up") == 0) return FailingStartUp(getClassObject, canUnload);
  EXPECT(getClassObject(&IID_IDispatch, &IID_IClassFactory, (void**)&factory) == CLASS_E_CLASSNOTAVAILABLE);
  EXPECT(getClassObject(&CLSID_VexloX, &IID_IClassFactory, (void**)&factory) == S_OK);
  if (!factory) return 1;
  EXPECT(factory->lpVtbl->CreateInstance(factory, (IUnknown*)factory, &IID_IUnknown, (void**)&unk) ==
         CLASS_E_NOAGGREGATION);
  EXPECT(factory->lpVtbl->CreateInstance(factory, NULL, &IID_IDispatch, (void**)&x) == S_OK);
  if (!x) return 1;
  EXPECT(canUnload() == S_FALSE);

  /* The dual interface: the same members in the function table. */
  EXPECT(x->lpVtbl->QueryInterface(x, &IID_IVexloX, (void**)&dual) == S_OK);
  if (!dual) return 1;
  ExpectSlotsOfTypeInfo(x);

  /* Members are found by name, in any letter case; unknown names are not. */
  EXPECT(IdOf(x, "Load") == dispidLoad && dispidLoad == 0xC9);
  EXPECT(IdOf(x, "numvar") == 0xF5);
  EXPECT(IdOf(x, "WrongAnswers") == 0xF6); /* the newest member, after the others */
  EXPECT(IdOf(x, "Enabled") == DISPID_ENABLED);
  EXPECT(IdOf(x, "NoSuchMember") == DISPID_UNKNOWN);

  /* Before Load: members that need the exercise form fail with a message,
   * and the result they did not set keeps its value. */
  VariantInit(&r);
  r.vt = VT_I2;
  r.iVal = 77;
  hr = Call(x, "UnDo", DISPATCH_METHOD, NULL, 0, &r);
  EXPECT(FAILED(hr));
  EXPECT(lastError.bstrDescription && SysStringLen(lastError.bstrDescription) > 0);
  EXPECT(r.vt == VT_I2 && r.iVal == 77);
  args[0] = Int(1);
  EXPECT(FAILED(Call(x, "Showed", DISPATCH_PROPERTYPUT, args, 1, NULL)));
  EXPECT(FAILED(Call(x, "Prompt", DISPATCH_METHOD, NULL, 0, NULL)));
  args[0] = Int(2);
  EXPECT(FAILED(Call(x, "GoDo", DISPATCH_METHOD, args, 1, NULL)));
  /* The same through the table; out arguments keep their values, a BSTR one is NULL. */
  EXPECT(FAILED(dual->lpVtbl->UnDo(dual, &done)) && done == 5);
  EXPECT(FAILED(dual->lpVtbl->put_Showed(dual, 1)));
  EXPECT(FAILED(dual->lpVtbl->GoDo(dual, 2)));
  EXPECT(dual->lpVtbl->Check(dual, NULL) == E_POINTER);
  text = Bstr("x");
  EXPECT(FAILED(dual->lpVtbl->Answers(dual, NULL, NULL, &text)) && text == NULL);

  /* Col: written "#RRGGBB", read back "$BBGGRR". */
  args[0] = Str("#FF8000");
  EXPECT(Call(x, "Col", DISPATCH_PROPERTYPUT, args, 1, NULL) == S_OK);
  VariantClear(&args[0]);
  EXPECT(Call(x, "Col", DISPATCH_PROPERTYGET, NULL, 0, &r) == S_OK);
  EXPECT(r.vt == VT_BSTR && strcmp(Ascii(r.bstrVal), "$0080FF") == 0);
  VariantClear(&r);
  EXPECT(dual->lpVtbl->get_Col(dual, &text) == S_OK && TakeText(text, "$0080FF"));
  text = Bstr("#00A0FF");
  EXPECT(dual->lpVtbl->put_Col(dual, text) == S_OK);
  SysFreeString(text);
  EXPECT(Call(x, "Col", DISPATCH_PROPERTYGET, NULL, 0, &r) == S_OK);
  EXPECT(r.vt == VT_BSTR && strcmp(Ascii(r.bstrVal), "$FFA000") == 0);
  VariantClear(&r);
  EXPECT(dual->lpVtbl->get_Font(dual, &font) == S_OK && font != NULL);
  if (font) {
    EXPECT(dual->lpVtbl->putref_Font(dual, font) == S_OK);
    font->lpVtbl->Release(font);
  }

  /* NumVar 300 is variant 44: the right answers come from ra-44.1. */
  snprintf(file, sizeof file, "%s/content/algebra/equations/linear.files/ra-44.1", argv[1]);
  f = fopen(file, "wb");
  EXPECT(f != NULL);
  if (f) {
    fputs("x=44\r\n", f);
    fclose(f);
  }
  args[0] = Int(300);
  EXPECT(Call(x, "NumVar", DISPATCH_PROPERTYPUT, args, 1, NULL) == S_OK);
  EXPECT(FAILED(Call(x, "NumVar", DISPATCH_PROPERTYGET, NULL, 0, &r))); /* put only */
  snprintf(page, sizeof page, "file://%s/content/algebra/equations/linear.htm", argv[1]);
  args[0] = Str(page);
  EXPECT(Call(x, "RightAnswers", DISPATCH_METHOD, args, 1, &r) == S_OK);
  EXPECT(r.vt == VT_BSTR && strstr(Ascii(r.bstrVal), "x=44") != NULL);
  /* Through the table: the variant put there, the same answers. */
  EXPECT(dual->lpVtbl->put_NumVar(dual, 300) == S_OK);
  EXPECT(dual->lpVtbl->RightAnswers(dual, args[0].bstrVal, &text) == S_OK);
  EXPECT(r.vt == VT_BSTR && TakeText(text, Ascii(r.bstrVal)));
  VariantClear(&args[0]);
  VariantClear(&r);

  /* Load the pupil's construction and check it: 1, stored in results.txt. */
  snprintf(page, sizeof page, "file://%s/content/geometry/constructions/median.htm", argv[1]);
  args[0] = Str("median.geo");
  args[1] = Str(page);
  args[2] = Str("ivanova");
  EXPECT(dual->lpVtbl->Load(dual, args[0].bstrVal, args[1].bstrVal, args[2].bstrVal) == S_OK);
  hr = Call(x, "Load", DISPATCH_METHOD, args, 3, NULL);
  EXPECT(hr == S_OK);
  if (FAILED(hr) && lastError.bstrDescription) fprintf(stderr, "Load: %s\n", Ascii(lastError.bstrDescription));
  VariantClear(&args[0]);
  VariantClear(&args[1]);
  VariantClear(&args[2]);
  EXPECT(Call(x, "Check", DISPATCH_METHOD | DISPATCH_PROPERTYGET, NULL, 0, &r) == S_OK);
  EXPECT(r.vt == VT_UI1 && r.bVal == 1);
  EXPECT(dual->lpVtbl->Check(dual, &code) == S_OK && code == 1);
  EXPECT(Call(x, "CnsColor", DISPATCH_PROPERTYGET, NULL, 0, &r) == S_OK);
  EXPECT(dual->lpVtbl->get_CnsColor(dual, &color) == S_OK && r.vt == VT_UI4 && color == r.ulVal);
  snprintf(file, sizeof file, "%s/users/ivanova/results.txt", argv[1]);
  f = fopen(file, "rb");
  EXPECT(f != NULL);
  if (f) {
    char text[1024] = {0};
    fread(text, 1, sizeof text - 1, f);
    fclose(f);
    EXPECT(strstr(text, "median=1") != NULL);
  }
  /* UnDo and ReDo give VARIANT_BOOL, -1 or 0: whether more steps remain
   * (the pupil's construction has several; after one undo, one redo is all). */
  EXPECT(Call(x, "UnDo", DISPATCH_METHOD, NULL, 0, &r) == S_OK);
  EXPECT(r.vt == VT_BOOL && r.boolVal == VARIANT_TRUE);
  EXPECT(Call(x, "ReDo", DISPATCH_METHOD, NULL, 0, &r) == S_OK);
  EXPECT(r.vt == VT_BOOL && r.boolVal == VARIANT_FALSE);
  EXPECT(dual->lpVtbl->UnDo(dual, &done) == S_OK && done == VARIANT_TRUE);
  EXPECT(dual->lpVtbl->ReDo(dual, &done) == S_OK && done == VARIANT_FALSE);

  /* Events: none without a sink; with one, the width it asks for is applied. */
  EXPECT(x->lpVtbl->QueryInterface(x, &IID_IOleInPlaceObject, (void**)&ip) == S_OK);
  EXPECT(x->lpVtbl->QueryInterface(x, &IID_IConnectionPointContainer, (void**)&cpc) == S_OK);
  if (!ip || !cpc) return 1;
  EXPECT(cpc->lpVtbl->FindConnectionPoint(cpc, &DIID_IVexloXEvents, &cp) == S_OK);
  if (!cp) return 1;
  memset(&sink, 0, sizeof sink);
  sink.base.lpVtbl = &kSinkVtbl;
  SetRect(ip, 500, 300); /* no sink yet */
  EXPECT(cp->lpVtbl->Advise(cp, (IUnknown*)&sink, &cookie) == S_OK);
  EXPECT(sink.canResize == 0 && sink.resize == 0);
  SetRect(ip, 600, 300); /* the sink turns 600 into 400 */
  EXPECT(sink.canResize == 1);
  EXPECT(sink.resize == 1);
  SetRect(ip, 400, 300); /* already 400 wide: nothing to resize */
  EXPECT(sink.canResize == 1);
  SetRect(ip, 600, 300);
  EXPECT(sink.canResize == 2);
  EXPECT(cp->lpVtbl->Unadvise(cp, cookie) == S_OK);
  EXPECT(sink.refs == 0);
  SetRect(ip, 700, 300);
  EXPECT(sink.canResize == 2);

  cp->lpVtbl->Release(cp);
  cpc->lpVtbl->Release(cpc);
  ip->lpVtbl->Release(ip);
  dual->lpVtbl->Release(dual);
  x->lpVtbl->Release(x);
  EXPECT(canUnload() == S_FALSE); /* the factory is still held */
  factory->lpVtbl->Release(factory);
  EXPECT(canUnload() == S_OK);
  SysFreeString(lastError.bstrDescription);
  SysFreeString(lastError.bstrSource);
  if (failures) fprintf(stderr, "%d failure(s)\n", failures);
  return failures ? 1 : 0;
}
