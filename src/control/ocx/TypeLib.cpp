#include "control/ocx/TypeLib.h"

#include <cctype>

namespace vx::ocx {
namespace {

constexpr TTypeRef kVoid{VT_VOID};
constexpr TTypeRef kBstr{VT_BSTR};
constexpr TTypeRef kByte{VT_UI1};
constexpr TTypeRef kBool{VT_BOOL};
constexpr TTypeRef kLong{VT_I4};
constexpr TTypeRef kShort{VT_I2};
constexpr TTypeRef kWord{VT_UI2};
constexpr TTypeRef kColor{VT_UI4};  // OLE_COLOR
constexpr TTypeRef kFont{VT_DISPATCH};
enum { kBevelCut = 3, kBevelKind, kBorderStyle, kDragMode, kMouseButton };
constexpr TTypeRef Enum(int index) { return {VT_USERDEFINED, index}; }

constexpr INVOKEKIND M = INVOKE_FUNC, G = INVOKE_PROPERTYGET, P = INVOKE_PROPERTYPUT, R = INVOKE_PROPERTYPUTREF;

// A property with get and put.
void Prop(std::vector<TMember>& out, DISPID id, const char* name, TTypeRef t) {
  out.push_back({id, name, G, t, {}});
  out.push_back({id, name, P, kVoid, {{"Value", t}}});
}

std::vector<TMember> VexloXMembers() {
  std::vector<TMember> m;
  m.push_back({0xC9, "Load", M, kVoid, {{"FileCons", kBstr}, {"FileHTML", kBstr}, {"UserID", kBstr}}});
  m.push_back({0xCA, "Save", M, kVoid, {}});
  m.push_back({0xCB, "Check", M, kByte, {}});
  Prop(m, 0xCC, "CnsColor", kColor);
  Prop(m, 0xCD, "Showed", kByte);
  Prop(m, 0xCE, "_type", kBstr);
  m.push_back({0xCF, "Off", M, kVoid, {}});
  m.push_back({0xD0, "UnDo", M, kBool, {}});
  m.push_back({0xD1, "ReDo", M, kBool, {}});
  m.push_back({0xD2, "GoDo", M, kVoid, {{"n", kLong}}});
  m.push_back({0xD3, "Prompt", M, kVoid, {}});
  m.push_back({0xD4, "CheckAnswers", M, kLong, {{"Answer", kBstr}, {"FileHTML", kBstr}, {"UserID", kBstr}}});
  m.push_back({0xD5, "Answers", M, kBstr, {{"FileName", kBstr}, {"UserID", kBstr}}});
  m.push_back({0xD6, "RightAnswers", M, kBstr, {{"FileName", kBstr}}});
  m.push_back({0xD7, "Results", M, kBstr, {{"Zads", kBstr}, {"UserID", kBstr}}});
  Prop(m, 0xD8, "Frm", kBstr);
  Prop(m, 0xD9, "Ans", kBstr);
  Prop(m, 0xDA, "Col", kBstr);
  // The standard members of the panel window.
  Prop(m, 0xDB, "AutoScroll", kBool);
  Prop(m, 0xDC, "AutoSize", kBool);
  Prop(m, 0xDD, "BevelInner", Enum(kBevelCut));
  Prop(m, 0xDE, "BevelOuter", Enum(kBevelCut));
  Prop(m, 0xDF, "BevelKind", Enum(kBevelKind));
  Prop(m, 0xE0, "BorderStyle", Enum(kBorderStyle));
  Prop(m, 0xE1, "DockSite", kBool);
  Prop(m, 0xE2, "DragCursor", kShort);
  Prop(m, 0xE3, "DragMode", Enum(kDragMode));
  Prop(m, DISPID_ENABLED, "Enabled", kBool);
  Prop(m, DISPID_BACKCOLOR, "Color", kColor);
  Prop(m, 0xE4, "Ctl3D", kBool);
  Prop(m, DISPID_FONT, "Font", kFont);
  m.push_back({DISPID_FONT, "Font", R, kVoid, {{"Value", kFont}}});
  Prop(m, 0xE5, "ParentBackground", kBool);
  Prop(m, 0xE6, "ParentColor", kBool);
  Prop(m, 0xE7, "ParentCtl3D", kBool);
  Prop(m, 0xE8, "Visible", kBool);
  m.push_back({0xE9, "DisableAutoRange", M, kVoid, {}});
  m.push_back({0xEA, "EnableAutoRange", M, kVoid, {}});
  Prop(m, 0xEB, "DoubleBuffered", kBool);
  m.push_back({0xEC, "AlignDisabled", G, kBool, {}});
  m.push_back({0xED, "VisibleDockClientCount", G, kLong, {}});
  m.push_back({0xEE, "DrawTextBiDiModeFlagsReadingOnly", M, kLong, {}});
  m.push_back({0xEF, "InitiateAction", M, kVoid, {}});
  m.push_back({0xF0, "IsRightToLeft", M, kBool, {}});
  m.push_back({0xF1, "UseRightToLeftReading", M, kBool, {}});
  m.push_back({0xF2, "UseRightToLeftScrollBar", M, kBool, {}});
  m.push_back({0xF3, "SetSubComponent", M, kVoid, {{"IsSubComponent", kBool}}});
  m.push_back({0xF5, "NumVar", P, kVoid, {{"Value", kWord}}});
  // The wrong answers of the last CheckAnswers, one a line with its reason.
  m.push_back({0xF6, "WrongAnswers", G, kBstr, {}});
  return m;
}

std::vector<TMember> EventMembers() {
  TTypeRef l = kLong;
  return {
      {0xC9, "OnCanResize", M, kVoid, {{"NewWidth", l, true}, {"NewHeight", l, true}, {"Resize", kBool, true}}},
      {0xCA, "OnClick", M, kVoid, {}},
      {0xCB, "OnConstrainedResize", M, kVoid,
       {{"MinWidth", l, true}, {"MinHeight", l, true}, {"MaxWidth", l, true}, {"MaxHeight", l, true}}},
      {0xCC, "OnDblClick", M, kVoid, {}},
      {0xCD, "OnResize", M, kVoid, {}},
  };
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
  lib.push_back(Enumeration("TxBevelCut", {{"bvNone", 0}, {"bvLowered", 1}, {"bvRaised", 2}, {"bvSpace", 3}}));
  lib.push_back(Enumeration("TxBevelKind", {{"bkNone", 0}, {"bkTile", 1}, {"bkSoft", 2}, {"bkFlat", 3}}));
  lib.push_back(Enumeration("TxBorderStyle", {{"bsNone", 0}, {"bsSingle", 1}}));
  lib.push_back(Enumeration("TxDragMode", {{"dmManual", 0}, {"dmAutomatic", 1}}));
  lib.push_back(Enumeration("TxMouseButton", {{"mbLeft", 0}, {"mbRight", 1}, {"mbMiddle", 2}}));
  return lib;
}

bool SameName(std::u16string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char16_t c = a[i];
    if (c > 127 || std::tolower(int(c)) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && !b[i];
}

}  // namespace

const std::vector<TTypeDesc>& Library() {
  static const std::vector<TTypeDesc> lib = MakeLibrary();
  return lib;
}

const TMember* FindMember(int type, DISPID id, INVOKEKIND kind) {
  for (const auto& m : Library()[size_t(type)].members)
    if (m.id == id && m.kind == kind) return &m;
  return nullptr;
}

DISPID FindDispId(int type, std::u16string_view name) {
  for (const auto& m : Library()[size_t(type)].members)
    if (SameName(name, m.name)) return m.id;
  return DISPID_UNKNOWN;
}

}  // namespace vx::ocx
