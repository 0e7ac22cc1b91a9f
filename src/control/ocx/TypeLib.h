// The type library of VexloXControl1, as data: the dual interface IVexloX
// with every member (dispid, kind, argument and result types) in the order of
// its function table, the event interface IVexloXEvents, the coclass VexloX
// and the enumerations of the standard members; and the type descriptions
// (ITypeInfo) read from it. The members and events come from the tables of
// control/abi/IVexloX.h.
#pragma once
#include <string_view>
#include <vector>

#include "control/abi/VexloCom.h"

namespace vx::ocx {

// A type that a member uses: a plain VARTYPE, or one of the enumerations
// (VT_USERDEFINED with the enumeration's index in the library).
struct TTypeRef {
  VARTYPE VarType = VT_VOID;
  int Enumeration = -1;
};

struct TParam {
  const char* Name;
  TTypeRef Type;
  bool ByRef = false;  // events: the sink may change it
};

struct TMember {
  DISPID Id;
  const char* Name;
  INVOKEKIND Kind;
  TTypeRef Result;  // VT_VOID for none
  std::vector<TParam> Params;
};

struct TEnumValue {
  const char* Name;
  LONG Value;
};

// One type of the library.
struct TTypeDesc {
  const char* Name;
  TYPEKIND Kind;
  const GUID* Guid;
  WORD Flags;
  const char* Help;
  std::vector<TMember> Members;     // dispatch interfaces
  std::vector<TEnumValue> Values;   // enumerations
  std::vector<std::pair<int, INT>> Implemented;  // coclass: type index, IMPLTYPEFLAG_*
};

// The library: types in a fixed order; a type's index is its HREFTYPE.
const std::vector<TTypeDesc>& Library();
inline constexpr int kIVexloX = 0;
inline constexpr int kIVexloXEvents = 1;
inline constexpr int kVexloXClass = 2;
inline constexpr const char kLibraryName[] = "VexloXControl1 Library";
inline constexpr WORD kLibraryMajor = 1;
inline constexpr WORD kLibraryMinor = 0;

// Members of IVexloX by dispid and kind (nullptr when there is none).
const TMember* FindMember(int type, DISPID id, INVOKEKIND kind);
// Case-insensitive: the dispid of a member name, DISPID_UNKNOWN when none.
DISPID FindDispId(int type, std::u16string_view name);

// The type description object of a type (static, lives with the library).
ITypeInfo* TypeInfoOf(int type);

}  // namespace vx::ocx
