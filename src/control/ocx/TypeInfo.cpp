// The type descriptions of the library: one static ITypeInfo per type, read
// from the tables of TypeLib.cpp. Callers find members by name, learn whether
// each is a method or a property and its argument types; enumerations give
// their values; the coclass names its default and source interfaces. Every
// method that allocates runs guarded (control/abi/ComGuard.h).
#include <cstring>
#include <memory>
#include <string>

#include "control/abi/ComGuard.h"
#include "control/abi/ComPtr.h"
#include "control/ocx/TypeLib.h"

namespace vx::ocx {
namespace {

BSTR AsciiBstr(const char* s) {
  std::u16string w(s, s + std::strlen(s));
  return SysAllocStringLen(w.data(), UINT(w.size()));
}

ELEMDESC Elem(TTypeRef t, USHORT flags = PARAMFLAG_NONE) {
  ELEMDESC e{};
  e.tdesc.vt = t.vt;
  if (t.vt == VT_USERDEFINED) e.tdesc.hreftype = HREFTYPE(t.enumeration);
  e.paramdesc.wParamFlags = flags;
  return e;
}

class TTypeInfo final : public ITypeInfo {
 public:
  explicit TTypeInfo(int index) : FIndex(index) {}
  const TTypeDesc& Desc() const { return Library()[size_t(FIndex)]; }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    return QueryFor<ITypeInfo>(this, iid, out, {&IID_IUnknown, &IID_ITypeInfo});
  }
  // Static objects that live as long as the library: no counting.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  HRESULT GetTypeAttr(TYPEATTR** out) override {
    return Guarded([&]() -> HRESULT {
      if (!out) return E_POINTER;
      auto* a = new TYPEATTR{};
      a->guid = *Desc().guid;
      a->memidConstructor = a->memidDestructor = DISPID_UNKNOWN;
      a->typekind = Desc().kind;
      a->cFuncs = WORD(Desc().members.size());
      a->cVars = WORD(Desc().values.size());
      a->cImplTypes = WORD(Desc().implemented.size());
      a->cbSizeVft = WORD(7 * sizeof(void*));
      a->cbAlignment = alignof(void*);
      a->wTypeFlags = Desc().flags;
      a->wMajorVerNum = kLibraryMajor;
      a->wMinorVerNum = kLibraryMinor;
      a->cbSizeInstance = a->typekind == TKIND_ENUM ? 4 : sizeof(void*);
      *out = a;
      return S_OK;
    });
  }
  HRESULT GetTypeComp(IUnknown**) override { return E_NOTIMPL; }
  HRESULT GetFuncDesc(UINT index, FUNCDESC** out) override {
    return Guarded([&]() -> HRESULT {
      if (!out) return E_POINTER;
      if (index >= Desc().members.size()) return TYPE_E_ELEMENTNOTFOUND;
      const TMember& m = Desc().members[index];
      auto* f = new FUNCDESC{};
      f->memid = m.id;
      f->funckind = FUNC_DISPATCH;
      f->invkind = m.kind;
      f->callconv = CC_STDCALL;
      // A dual interface's member: its slot in the function table, after the
      // seven IDispatch entries (the members are in the table's order).
      if (Desc().flags & TYPEFLAG_FDUAL) f->oVft = SHORT((7 + index) * sizeof(void*));
      f->cParams = SHORT(m.params.size());
      if (!m.params.empty()) {
        f->lprgelemdescParam = new ELEMDESC[m.params.size()];
        for (size_t i = 0; i < m.params.size(); ++i) {
          ELEMDESC e = Elem(m.params[i].type, PARAMFLAG_FIN);
          if (m.params[i].byRef) {
            // By reference: a pointer to the type, in and out.
            e.tdesc.vt = VT_PTR;
            e.tdesc.lptdesc = new TYPEDESC{};
            e.tdesc.lptdesc->vt = m.params[i].type.vt;
            e.paramdesc.wParamFlags = PARAMFLAG_FIN | PARAMFLAG_FOUT;
          }
          f->lprgelemdescParam[i] = e;
        }
      }
      f->elemdescFunc = Elem(m.result);
      *out = f;
      return S_OK;
    });
  }
  HRESULT GetVarDesc(UINT index, VARDESC** out) override {
    return Guarded([&]() -> HRESULT {
      if (!out) return E_POINTER;
      if (index >= Desc().values.size()) return TYPE_E_ELEMENTNOTFOUND;
      auto* v = new VARDESC{};
      v->memid = MEMBERID(index);
      v->varkind = VAR_CONST;
      v->lpvarValue = new VARIANT;
      VariantInit(v->lpvarValue);
      v->lpvarValue->vt = VT_I4;
      v->lpvarValue->lVal = Desc().values[index].value;
      v->elemdescVar = Elem(TTypeRef{VT_I4});
      *out = v;
      return S_OK;
    });
  }
  HRESULT GetNames(MEMBERID id, BSTR* names, UINT max, UINT* count) override {
    return Guarded([&]() -> HRESULT {
      if (!names || !count) return E_POINTER;
      *count = 0;
      if (Desc().kind == TKIND_ENUM) {
        if (id < 0 || size_t(id) >= Desc().values.size()) return TYPE_E_ELEMENTNOTFOUND;
        if (max > 0) names[(*count)++] = AsciiBstr(Desc().values[size_t(id)].name);
        return S_OK;
      }
      // The member's name, then its parameters (those of the get or method).
      const TMember* m = nullptr;
      for (const auto& e : Desc().members)
        if (e.id == id && (!m || e.kind != INVOKE_PROPERTYPUT)) m = &e;
      if (!m) return TYPE_E_ELEMENTNOTFOUND;
      if (max > 0) names[(*count)++] = AsciiBstr(m->name);
      for (const auto& p : m->params)
        if (*count < max && m->kind == INVOKE_FUNC) names[(*count)++] = AsciiBstr(p.name);
      return S_OK;
    });
  }
  HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* out) override {
    if (!out) return E_POINTER;
    if (index >= Desc().implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = HREFTYPE(Desc().implemented[index].first);
    return S_OK;
  }
  HRESULT GetImplTypeFlags(UINT index, INT* flags) override {
    if (!flags) return E_POINTER;
    if (index >= Desc().implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
    *flags = Desc().implemented[index].second;
    return S_OK;
  }
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override {
    return Guarded([&]() -> HRESULT {
      if (!names || !ids) return E_POINTER;
      if (count == 0) return S_OK;
      std::u16string_view first(names[0]);
      ids[0] = FindDispId(FIndex, first);
      HRESULT hr = ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
      // Further names are parameters of that member: their positions.
      for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        for (const auto& m : Desc().members)
          if (m.id == ids[0])
            for (size_t k = 0; k < m.params.size(); ++k) {
              const char* p = m.params[k].name;
              if (std::u16string_view(names[i]) == std::u16string(p, p + std::strlen(p))) ids[i] = DISPID(k);
            }
        if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
      }
      return hr;
    });
  }
  HRESULT Invoke(void*, MEMBERID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile) override {
    return Guarded([&]() -> HRESULT {
      const char* n = nullptr;
      const char* d = "";
      if (id == DISPID_UNKNOWN) {
        n = Desc().name;
        d = Desc().help;
      } else {
        for (const auto& m : Desc().members)
          if (m.id == id) n = m.name;
        if (!n && Desc().kind == TKIND_ENUM && id >= 0 && size_t(id) < Desc().values.size())
          n = Desc().values[size_t(id)].name;
        if (!n) return TYPE_E_ELEMENTNOTFOUND;
      }
      if (name) *name = AsciiBstr(n);
      if (doc) *doc = AsciiBstr(d);
      if (helpContext) *helpContext = 0;
      if (helpFile) *helpFile = nullptr;
      return S_OK;
    });
  }
  HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
  HRESULT GetRefTypeInfo(HREFTYPE href, ITypeInfo** out) override {
    if (!out) return E_POINTER;
    if (href >= Library().size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = TypeInfoOf(int(href));
    return S_OK;
  }
  HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void**) override { return E_NOTIMPL; }
  HRESULT CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT GetMops(MEMBERID, BSTR* mops) override {
    if (mops) *mops = nullptr;
    return S_OK;
  }
  HRESULT GetContainingTypeLib(ITypeLib**, UINT*) override { return E_NOTIMPL; }
  void ReleaseTypeAttr(TYPEATTR* attr) override { delete attr; }
  void ReleaseFuncDesc(FUNCDESC* f) override {
    if (!f) return;
    for (SHORT i = 0; i < f->cParams; ++i)
      if (f->lprgelemdescParam[i].tdesc.vt == VT_PTR) delete f->lprgelemdescParam[i].tdesc.lptdesc;
    delete[] f->lprgelemdescParam;
    delete f;
  }
  void ReleaseVarDesc(VARDESC* v) override {
    if (!v) return;
    delete v->lpvarValue;
    delete v;
  }

 private:
  int FIndex;
};

}  // namespace

ITypeInfo* TypeInfoOf(int type) {
  static std::vector<std::unique_ptr<TTypeInfo>> infos = [] {
    std::vector<std::unique_ptr<TTypeInfo>> v;
    for (size_t i = 0; i < Library().size(); ++i) v.push_back(std::make_unique<TTypeInfo>(int(i)));
    return v;
  }();
  return infos[size_t(type)].get();
}

}  // namespace vx::ocx
