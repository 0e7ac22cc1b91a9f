/*
 * Builds the table that describes the types of the library and answers searches in it. The member
 * lists of IVexloX.h are expanded with the VX_TL_ macros, so that one row there becomes one or two
 * TMember entries here. MakeLibrary joins these with the coclass and the enumerations into a
 * vector that Library() builds once and then only hands out for reading. Types refer to each other
 * by position in that vector, so its order, the index constants and kEnumerations must agree.
 */
#include "control/ocx/TypeLib.h"

#include <cctype>
#include <iterator>
#include <string_view>

#include "control/abi/IVexloX.h"

namespace vx::ocx {
namespace {

// The library's types by index (TypeLib.h): the enumerations follow the
// three interface and class types.
const char* const kEnumerations[] = {"TxBevelCut", "TxBevelKind", "TxBorderStyle", "TxDragMode", "TxMouseButton"};

// A type of the member table: its VARTYPE, and for an enumeration its index.
TTypeRef Ref(VARTYPE vt, std::string_view name) {
  if (vt != VT_USERDEFINED) return {vt};
  // The result must equal the position at which MakeLibrary adds the enumeration: TxDragMode is
  // entry 3, so 3 + 2 + 1 = 6.
  for (size_t i = 0; i < std::size(kEnumerations); ++i)
    if (name == kEnumerations[i]) return {vt, int(i) + kVexloXClass + 1};
  return {VT_VOID};
}

// Parameters from the (Type, Name) pairs of a row.
#define VX_TL_PARAM_(t, n) TParam{#n, Ref(VX_VT_##t, #t), kByRef},
// A macro cannot expand itself again, so A and B take turns along a list such as (t, n)(t, n). The
// empty pair that VX_TL_PARAMS appends reaches whichever is next, where __VA_OPT__ yields nothing
// and ends the chain.
#define VX_TL_PARAM_A(...) __VA_OPT__(VX_TL_PARAM_(__VA_ARGS__) VX_TL_PARAM_B)
#define VX_TL_PARAM_B(...) __VA_OPT__(VX_TL_PARAM_(__VA_ARGS__) VX_TL_PARAM_A)
#define VX_TL_PARAMS(args) std::vector<TParam>{VX_TL_PARAM_A args()}

#define VX_TL_M(id, Name, Result, Args) m.push_back({id, #Name, INVOKE_FUNC, Ref(VX_VT_##Result, #Result), VX_TL_PARAMS(Args)});
#define VX_TL_G(id, Name, Type) m.push_back({id, #Name, INVOKE_PROPERTYGET, Ref(VX_VT_##Type, #Type), {}});
#define VX_TL_P(id, Name, Type) m.push_back({id, #Name, INVOKE_PROPERTYPUT, {VT_VOID}, {{"Value", Ref(VX_VT_##Type, #Type)}}});
#define VX_TL_R(id, Name, Type) m.push_back({id, #Name, INVOKE_PROPERTYPUTREF, {VT_VOID}, {{"Value", Ref(VX_VT_##Type, #Type)}}});
// Makes two entries with one id, the get before the put. Their order matters, because GetFuncDesc
// computes the function table slot from the position.
#define VX_TL_PROP(id, Name, Type) VX_TL_G(id, Name, Type) VX_TL_P(id, Name, Type)
#define VX_TL_E(id, Name, Args) m.push_back({id, #Name, INVOKE_FUNC, {VT_VOID}, VX_TL_PARAMS(Args)});

// The members in the order of the dual interface's function table.
std::vector<TMember> VexloXMembers() {
  constexpr bool kByRef = false;
  std::vector<TMember> m;
  VX_IVEXLOX_MEMBERS(VX_TL_M, VX_TL_PROP, VX_TL_G, VX_TL_P, VX_TL_R)
  return m;
}

std::vector<TMember> EventMembers() {
  constexpr bool kByRef = true;  // the sink may change every argument
  std::vector<TMember> m;
  VX_IVEXLOXEVENTS_MEMBERS(VX_TL_E)
  return m;
}

TTypeDesc Enumeration(const char* name, std::vector<TEnumValue> values) {
  return {name, TKIND_ENUM, &IID_NULL, 0, "", {}, std::move(values), {}};
}

std::vector<TTypeDesc> MakeLibrary() {
  std::vector<TTypeDesc> lib;
  lib.push_back({"IVexloX", TKIND_DISPATCH, &IID_IVexloX,
                 TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
                 "Dispatch interface for VexloX Control", VexloXMembers(), {}, {}});
  lib.push_back({"IVexloXEvents", TKIND_DISPATCH, &DIID_IVexloXEvents, TYPEFLAG_FDISPATCHABLE,
                 "Events interface for VexloX Control", EventMembers(), {}, {}});
  lib.push_back({"VexloX", TKIND_COCLASS, &CLSID_VexloX, TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL,
                 "VexloX Control", {}, {},
                 {{kIVexloX, IMPLTYPEFLAG_FDEFAULT}, {kIVexloXEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}}});
  lib.push_back(Enumeration(kEnumerations[0], {{"bvNone", 0}, {"bvLowered", 1}, {"bvRaised", 2}, {"bvSpace", 3}}));
  lib.push_back(Enumeration(kEnumerations[1], {{"bkNone", 0}, {"bkTile", 1}, {"bkSoft", 2}, {"bkFlat", 3}}));
  lib.push_back(Enumeration(kEnumerations[2], {{"bsNone", 0}, {"bsSingle", 1}}));
  lib.push_back(Enumeration(kEnumerations[3], {{"dmManual", 0}, {"dmAutomatic", 1}}));
  lib.push_back(Enumeration(kEnumerations[4], {{"mbLeft", 0}, {"mbRight", 1}, {"mbMiddle", 2}}));
  return lib;
}

bool SameName(std::u16string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char16_t c = a[i];
    // Refuses anything beyond ASCII before std::tolower, which is defined only for unsigned char
    // values and EOF.
    if (c > 127 || std::tolower(int(c)) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  // Both names must end together: Auto does not match AutoSize.
  return i == a.size() && !b[i];
}

}  // namespace

const std::vector<TTypeDesc>& Library() {
  static const std::vector<TTypeDesc> lib = MakeLibrary();
  return lib;
}

// The kind is needed because a property's get and put share an id. The result points into the
// static table and is not the caller's to free.
const TMember* FindMember(int type, DISPID id, INVOKEKIND kind) {
  for (const auto& m : Library()[size_t(type)].Members)
    if (m.Id == id && m.Kind == kind) return &m;
  return nullptr;
}

DISPID FindDispId(int type, std::u16string_view name) {
  // Get and put rows of a property have the same name and id, so the first hit is enough.
  for (const auto& m : Library()[size_t(type)].Members)
    if (SameName(name, m.Name)) return m.Id;
  return DISPID_UNKNOWN;
}

}  // namespace vx::ocx
