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

// Turns each char into one UTF-16 unit, which is right only for ASCII, so the names and help texts
// in the tables must stay ASCII. The caller owns the returned string.
BSTR AsciiBstr(const char* s) {
  std::u16string w(s, s + std::strlen(s));
  return SysAllocStringLen(w.data(), UINT(w.size()));
}

// An enumeration travels as its library index in hreftype, which GetRefTypeInfo turns back into a
// type description: TxBevelCut has index 3, so HREFTYPE 3 leads to Library()[3].
ELEMDESC Elem(TTypeRef t, USHORT flags = PARAMFLAG_NONE) {
  ELEMDESC e{};
  e.tdesc.vt = t.VarType;
  if (t.VarType == VT_USERDEFINED) e.tdesc.hreftype = HREFTYPE(t.Enumeration);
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
  // The constant result never leads to a delete, so TypeInfoOf can hand out the bare pointer
  // without AddRef.
  ULONG Release() override { return 1; }

  HRESULT GetTypeAttr(TYPEATTR** out) override {
    return Guarded([&]() -> HRESULT {
      if (!out) return E_POINTER;
      auto* a = new TYPEATTR{};
      a->guid = *Desc().Guid;
      a->memidConstructor = a->memidDestructor = DISPID_UNKNOWN;
      a->typekind = Desc().Kind;
      // Counts table rows, not names: a property that can be read and written has a get row and a
      // put row and adds two.
      a->cFuncs = WORD(Desc().Members.size());
      a->cVars = WORD(Desc().Values.size());
      a->cImplTypes = WORD(Desc().Implemented.size());
      // The three IUnknown and four IDispatch entries: 56 bytes where a pointer has 8.
      a->cbSizeVft = WORD(7 * sizeof(void*));
      a->cbAlignment = alignof(void*);
      a->wTypeFlags = Desc().Flags;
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
      if (index >= Desc().Members.size()) return TYPE_E_ELEMENTNOTFOUND;
      const TMember& m = Desc().Members[index];
      auto* f = new FUNCDESC{};
      f->memid = m.Id;
      f->funckind = FUNC_DISPATCH;
      f->invkind = m.Kind;
      f->callconv = CC_STDCALL;
      // A dual interface's member: its slot in the function table, after the
      // seven IDispatch entries (the members are in the table's order).
      if (Desc().Flags & TYPEFLAG_FDUAL) f->oVft = SHORT((7 + index) * sizeof(void*));
      // ReleaseFuncDesc walks the array by this count, so it must match the allocation below;
      // without parameters the array pointer stays null.
      f->cParams = SHORT(m.Params.size());
      if (!m.Params.empty()) {
        f->lprgelemdescParam = new ELEMDESC[m.Params.size()];
        for (size_t i = 0; i < m.Params.size(); ++i) {
          ELEMDESC e = Elem(m.Params[i].Type, PARAMFLAG_FIN);
          if (m.Params[i].ByRef) {
            // By reference: a pointer to the type, in and out.
            e.tdesc.vt = VT_PTR;
            // This nested TYPEDESC belongs to the FUNCDESC. ReleaseFuncDesc recognises it by
            // VT_PTR, so a parameter may carry that type only with a TYPEDESC allocated this way.
            e.tdesc.lptdesc = new TYPEDESC{};
            e.tdesc.lptdesc->vt = m.Params[i].Type.VarType;
            e.paramdesc.wParamFlags = PARAMFLAG_FIN | PARAMFLAG_FOUT;
          }
          f->lprgelemdescParam[i] = e;
        }
      }
      f->elemdescFunc = Elem(m.Result);
      *out = f;
      return S_OK;
    });
  }
  HRESULT GetVarDesc(UINT index, VARDESC** out) override {
    return Guarded([&]() -> HRESULT {
      if (!out) return E_POINTER;
      if (index >= Desc().Values.size()) return TYPE_E_ELEMENTNOTFOUND;
      auto* v = new VARDESC{};
      // A constant has no id in the tables, so its position serves as one. GetNames and
      // GetDocumentation index Values with the same number: bkSoft is memid 2 of TxBevelKind.
      v->memid = MEMBERID(index);
      v->varkind = VAR_CONST;
      v->lpvarValue = new VARIANT;
      VariantInit(v->lpvarValue);
      // A plain VT_I4 owns nothing, so ReleaseVarDesc can delete the VARIANT without VariantClear.
      v->lpvarValue->vt = VT_I4;
      v->lpvarValue->lVal = Desc().Values[index].Value;
      v->elemdescVar = Elem(TTypeRef{VT_I4});
      *out = v;
      return S_OK;
    });
  }
  HRESULT GetNames(MEMBERID id, BSTR* names, UINT max, UINT* count) override {
    return Guarded([&]() -> HRESULT {
      if (!names || !count) return E_POINTER;
      *count = 0;
      if (Desc().Kind == TKIND_ENUM) {
        if (id < 0 || size_t(id) >= Desc().Values.size()) return TYPE_E_ELEMENTNOTFOUND;
        if (max > 0) names[(*count)++] = AsciiBstr(Desc().Values[size_t(id)].Name);
        return S_OK;
      }
      // The member's name, then its parameters (those of the get or method).
      const TMember* m = nullptr;
      // The rows of one property share its id. A put row is taken only while nothing else has
      // matched, so a get wins over a put in either order.
      for (const auto& e : Desc().Members)
        if (e.Id == id && (!m || e.Kind != INVOKE_PROPERTYPUT)) m = &e;
      if (!m) return TYPE_E_ELEMENTNOTFOUND;
      if (max > 0) names[(*count)++] = AsciiBstr(m->Name);
      // Only methods list parameter names, and the list stops at max without an error: with max 2,
      // a method of three parameters yields its own name and the first parameter's, and count 2.
      for (const auto& p : m->Params)
        if (*count < max && m->Kind == INVOKE_FUNC) names[(*count)++] = AsciiBstr(p.Name);
      return S_OK;
    });
  }
  // For the coclass, index 0 gives handle 0 (IVexloX) and index 1 gives handle 1 (IVexloXEvents),
  // ready for GetRefTypeInfo. The other types have an empty list, so every index fails there.
  HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* out) override {
    if (!out) return E_POINTER;
    if (index >= Desc().Implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = HREFTYPE(Desc().Implemented[index].first);
    return S_OK;
  }
  // Tells the two interfaces of the coclass apart: both are default, but index 1 also has the
  // source flag, which marks the interface the control calls on its sinks.
  HRESULT GetImplTypeFlags(UINT index, INT* flags) override {
    if (!flags) return E_POINTER;
    if (index >= Desc().Implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
    *flags = Desc().Implemented[index].second;
    return S_OK;
  }
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override {
    return Guarded([&]() -> HRESULT {
      if (!names || !ids) return E_POINTER;
      if (count == 0) return S_OK;
      std::u16string_view first(names[0]);
      ids[0] = FindDispId(FIndex, first);
      // An unknown name does not end the search: the loop still fills every remaining slot, so a
      // caller that gets DISP_E_UNKNOWNNAME can see which names failed.
      HRESULT hr = ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
      // Further names are parameters of that member: their positions.
      for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        for (const auto& m : Desc().Members)
          if (m.Id == ids[0])
            for (size_t k = 0; k < m.Params.size(); ++k) {
              const char* p = m.Params[k].Name;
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
        n = Desc().Name;
        d = Desc().Help;
      } else {
        for (const auto& m : Desc().Members)
          if (m.Id == id) n = m.Name;
        // Enumerations have no Members, so the id is tried as a position in Values, the numbering
        // that GetVarDesc gives out.
        if (!n && Desc().Kind == TKIND_ENUM && id >= 0 && size_t(id) < Desc().Values.size())
          n = Desc().Values[size_t(id)].Name;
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
    // HREFTYPE is unsigned, so this one bound covers every bad handle; TypeInfoOf itself does not
    // check its index.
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

// The objects are built on the first call, one per library entry at the same index, and the vector
// does not change afterwards, so the pointers stay valid until static destruction. The type must
// lie between 0 and Library().size() - 1, and the result carries no reference for the caller.
ITypeInfo* TypeInfoOf(int type) {
  static std::vector<std::unique_ptr<TTypeInfo>> infos = [] {
    std::vector<std::unique_ptr<TTypeInfo>> v;
    for (size_t i = 0; i < Library().size(); ++i) v.push_back(std::make_unique<TTypeInfo>(int(i)));
    return v;
  }();
  return infos[size_t(type)].get();
}

}  // namespace vx::ocx
