// The members of IVexloX: each converts its arguments (BSTR to code-page
// text, VARIANT_BOOL -1/0, NumVar's low 8 bits) and forwards to the panel.
// A result is written only when the member succeeds; a BSTR result is set to
// null before the member runs.
#include <QFont>

#include "control/abi/ComGuard.h"
#include "control/abi/IVexloX.h"
#include "control/ocx/Arguments.h"
#include "control/ocx/TypeLib.h"
#include "control/ocx/VexloX.h"
#include "platform/Errors.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace vx::ocx {
namespace {

// Put stands for both PROPERTYPUT and PROPERTYPUTREF; the dispatcher does not tell the two apart.
enum class TKind { Method, Get, Put };

// What the caller asks for, from the flags and the members the id has.
TKind KindOf(DISPID id, WORD flags) {
  // The order of the tests settles combined flags. METHOD|PROPERTYGET on an id that has a method
  // gives Method, while on an id with only a getter it falls to the last branch and gives Get. A
  // put flag is tested first and never falls back to a read, so putting a read-only member ends in
  // the throw, as does a plain METHOD call on a property.
  bool hasMethod = FindMember(kIVexloX, id, INVOKE_FUNC) != nullptr;
  bool hasGet = FindMember(kIVexloX, id, INVOKE_PROPERTYGET) != nullptr;
  bool hasPut = FindMember(kIVexloX, id, INVOKE_PROPERTYPUT) || FindMember(kIVexloX, id, INVOKE_PROPERTYPUTREF);
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    if (hasPut) return TKind::Put;
  } else if ((flags & DISPATCH_METHOD) && hasMethod) {
    return TKind::Method;
  } else if (flags & DISPATCH_PROPERTYGET) {
    if (hasGet) return TKind::Get;
    if (hasMethod) return TKind::Method;  // a method read as a property runs
  }
  throw EDispError{DISP_E_MEMBERNOTFOUND};
}

// Members that act on the panel fetch it through here for each call and never keep it, because the
// window can be gone while the control still has callers. The failure is then an ordinary player
// error with a text.
TVexlo& Panel(TVexloX& x) {
  if (!x.Panel()) throw EVexloError(Cp("Окно проигрывателя закрыто."));
  return *x.Panel();
}

// A kept standard property: get gives the value, put stores it.
template <class T>
void Kept(TKind k, T& field, const TArgs& a, VARIANT* r, VARTYPE vt) {
  if (k == TKind::Get) {
    if (vt == VT_BOOL)
      SetBool(r, field);
    else
      SetResult(r, LONG(field), vt);
    return;
  }
  // InvokeMember leaves the argument count of a put unchecked, so it is checked here before the
  // field is touched.
  a.Expect(1);
  if constexpr (std::is_same_v<T, bool>)
    field = a.Bool(0);
  else
    field = T(a.Long(0));
}

}  // namespace

// Runs one member of the control: KindOf settles what is asked, the count is checked against the
// member table, then the switch converts the arguments and calls the panel or a field of x.Stock.
// Failures leave as exceptions (EDispError, EVexloError), so a caller has to run this inside a
// guard.
void InvokeMember(TVexloX& x, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* r) {
  const TKind k = KindOf(id, flags);
  const TArgs a(params);
  const bool get = k == TKind::Get;
  // Done before the argument count is checked, so a call that fails on its arguments still leaves
  // a null string in r and not the caller's old value. Only methods get this; a property read
  // leaves r alone until it has a value.
  if (k == TKind::Method && FindMember(kIVexloX, id, INVOKE_FUNC)->Result.VarType == VT_BSTR && r) {
    VariantClear(r);
    r->vt = VT_BSTR;
    r->bstrVal = nullptr;
  }
  // The table lookup cannot give null here: KindOf returns Method or Get only after finding that
  // very entry. Puts are left out, which is why the put branches below call Expect(1) themselves.
  if (k != TKind::Put) a.Expect(UINT(FindMember(kIVexloX, id, k == TKind::Get ? INVOKE_PROPERTYGET : INVOKE_FUNC)->Params.size()));
  switch (id) {
    case dispidLoad: Panel(x).Load(a.Text(0), a.Text(1), a.Text(2)); return;
    case dispidSave: Panel(x).Save(); return;
    case dispidCheck: SetResult(r, Panel(x).Check(), VT_UI1); return;
    case dispidCnsColor:
      if (get) return SetResult(r, LONG(Panel(x).CnsColor()), VT_UI4);
      a.Expect(1);
      return Panel(x).SetCnsColor(TColor(a.Long(0)));
    case dispidShowed:
      if (get) return SetResult(r, Panel(x).Showed(), VT_UI1);
      a.Expect(1);
      return Panel(x).SetShowed(std::uint8_t(a.Ranged(0, 0, 255)));
    case dispid_type:
      if (get) return SetText(r, Panel(x).Type());
      a.Expect(1);
      return Panel(x).SetType(a.Text(0));
    case dispidOff: Panel(x).Off(); return;
    case dispidUnDo: SetBool(r, Panel(x).UnDo()); return;
    case dispidReDo: SetBool(r, Panel(x).ReDo()); return;
    case dispidGoDo: Panel(x).GoDo(int(a.Long(0))); return;
    case dispidPrompt: Panel(x).Prompt(); return;
    case dispidCheckAnswers: SetResult(r, Panel(x).CheckAnswers(a.Text(0), a.Text(1), a.Text(2))); return;
    case dispidAnswers: SetText(r, Panel(x).Answers(a.Text(0), a.Text(1))); return;
    case dispidRightAnswers: SetText(r, Panel(x).RightAnswers(a.Text(0))); return;
    case dispidResults: SetText(r, Panel(x).Results(a.Text(0), a.Text(1))); return;
    case dispidFrm:
      if (get) return SetText(r, Panel(x).Frm());
      a.Expect(1);
      return Panel(x).SetFrm(a.Text(0));
    case dispidAns:
      if (get) return SetText(r, Panel(x).Ans());
      a.Expect(1);
      return Panel(x).SetAns(a.Text(0));
    case dispidCol:
      if (get) return SetText(r, Panel(x).Col());
      a.Expect(1);
      return Panel(x).SetCol(a.Text(0));
    case dispidNumVar:
      a.Expect(1);
      // The 16-bit value; the panel keeps its low 8 bits.
      return Panel(x).SetNumVar(std::uint16_t(a.Ranged(0, 0, 65535)));
    case dispidWrongAnswers: return SetText(r, Panel(x).WrongAnswers());
    case dispidHistory: SetText(r, Panel(x).History(a.Text(0), a.Text(1))); return;
    case dispidCheckReason: return SetText(r, Panel(x).CheckReason());
    case dispidHasPrompt: return SetBool(r, Panel(x).HasPrompt());
    case dispidHasSolution: return SetBool(r, Panel(x).HasSolution());

    // Standard members that act on the panel window.
    case dispidBorderStyle:
      if (get) return SetResult(r, Panel(x).HasBorder() ? 1 : 0);
      a.Expect(1);
      return Panel(x).SetBorder(a.Ranged(0, 0, 1) == 1);
    case dispidEnabled:
      if (get) return SetBool(r, Panel(x).isEnabled());
      a.Expect(1);
      return Panel(x).setEnabled(a.Bool(0));
    case dispidColor:
      if (get) return SetResult(r, LONG(Panel(x).Color()), VT_UI4);
      a.Expect(1);
      return Panel(x).SetColor(TColor(a.Long(0)));
    // Visible is kept in Stock and not read from the widget, since a panel without a parent is
    // shown off screen and its own state would say nothing about the page's wish. A put reaches
    // the widget only when it has a parent; otherwise DoVerb applies the stored value on
    // activation.
    case dispidVisible:
      if (get) return SetBool(r, x.Stock.Visible);
      a.Expect(1);
      x.Stock.Visible = a.Bool(0);
      if (Panel(x).parentWidget()) Panel(x).setVisible(x.Stock.Visible);
      return;
    // A put copies the properties of the given font into the panel's font; the object itself is
    // not kept as the control's font.
    case dispidFont: {
      if (get) return SetObject(r, x.FontObject());
      a.Expect(1);
      return x.TakeFont(a.Object(0));
    }

    // Standard members that keep the value last put.
    case dispidAutoScroll: return Kept(k, x.Stock.AutoScroll, a, r, VT_BOOL);
    case dispidAutoSize: return Kept(k, x.Stock.AutoSize, a, r, VT_BOOL);
    case dispidBevelInner: return Kept(k, x.Stock.BevelInner, a, r, VT_I4);
    case dispidBevelOuter: return Kept(k, x.Stock.BevelOuter, a, r, VT_I4);
    case dispidBevelKind: return Kept(k, x.Stock.BevelKind, a, r, VT_I4);
    case dispidDockSite: return Kept(k, x.Stock.DockSite, a, r, VT_BOOL);
    case dispidDragCursor: return Kept(k, x.Stock.DragCursor, a, r, VT_I2);
    case dispidDragMode: return Kept(k, x.Stock.DragMode, a, r, VT_I4);
    case dispidCtl3D: return Kept(k, x.Stock.Ctl3D, a, r, VT_BOOL);
    case dispidParentBackground: return Kept(k, x.Stock.ParentBackground, a, r, VT_BOOL);
    case dispidParentColor: return Kept(k, x.Stock.ParentColor, a, r, VT_BOOL);
    case dispidParentCtl3D: return Kept(k, x.Stock.ParentCtl3D, a, r, VT_BOOL);
    case dispidDoubleBuffered: return Kept(k, x.Stock.DoubleBuffered, a, r, VT_BOOL);
    case dispidSetSubComponent: x.Stock.SubComponent = a.Bool(0); return;
    // Methods and read-only values without a meaning here.
    case dispidDisableAutoRange: case dispidEnableAutoRange: case dispidInitiateAction: return;
    case dispidAlignDisabled: return SetBool(r, false);
    case dispidVisibleDockClientCount: return SetResult(r, 0);
    case dispidDrawTextBiDiModeFlagsReadingOnly: return SetResult(r, 0);
    case dispidIsRightToLeft: case dispidUseRightToLeftReading: case dispidUseRightToLeftScrollBar: return SetBool(r, false);
    // Reached by an id that is in the member table but has no case above; an id outside the table
    // has already failed in KindOf.
    default: throw EDispError{DISP_E_MEMBERNOTFOUND};
  }
}

// --- the font object ------------------------------------------------------------

namespace {

// One table serves both directions: GetIDsOfNames looks names up in it, and TakeFont walks its ids
// to copy a font.
struct TFontProp {
  const char* name;
  DISPID id;
};
constexpr TFontProp kFontProps[] = {{"Name", DISPID_FONT_NAME},     {"Size", DISPID_FONT_SIZE},
                                    {"Bold", DISPID_FONT_BOLD},     {"Italic", DISPID_FONT_ITALIC},
                                    {"Underline", DISPID_FONT_UNDER}, {"Strikethrough", DISPID_FONT_STRIKE},
                                    {"Weight", DISPID_FONT_WEIGHT}, {"Charset", DISPID_FONT_CHARSET}};

}  // namespace

HRESULT TFontObject::QueryInterface(REFIID iid, void** out) {
  return QueryFor<IDispatch>(this, iid, out, {&IID_IUnknown, &IID_IDispatch, &IID_IFontDisp});
}
// The font object has no count of its own. It shares the control's, so a script that holds only
// the font keeps the whole control alive, and FOwner stays valid for as long as the font is
// referenced.
ULONG TFontObject::AddRef() { return FOwner.AddRef(); }
ULONG TFontObject::Release() { return FOwner.Release(); }

HRESULT TFontObject::GetTypeInfoCount(UINT* count) {
  // A count of 0 tells callers that there is no type information, so they have to go by name
  // through GetIDsOfNames.
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT TFontObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  if (count == 0) return S_OK;
  // Both sides are lowered before comparing, so "BOLD" and "bold" find the same id.
  std::string n = AnsiLowerCase(FromUnicode(std::u16string_view(names[0])));
  for (const auto& p : kFontProps)
    if (n == AnsiLowerCase(p.name)) {
      ids[0] = p.id;
      return S_OK;
    }
  ids[0] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT TFontObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* r, EXCEPINFO* excep,
                            UINT* argErr) {
  // InvokeFontMember turns argument errors into codes itself because only there is argErr at hand;
  // what else it throws is left to this guard, which can fill excep.
  return Guarded([&] { return InvokeFontMember(id, flags, params, r, argErr); }, TGuardFor::Invoke, excep);
}

// Works on a copy of the panel's font. Reads return from inside the switch; a put changes the
// copy, breaks out and reaches setFont at the end, so a value that fails to convert leaves the
// panel's font as it was.
HRESULT TFontObject::InvokeFontMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* r, UINT* argErr) {
  TVexlo* panel = FOwner.Panel();
  if (!panel) return E_UNEXPECTED;
  // Callers may pass null params for a read, so an empty set stands in and TArgs always has
  // something to look at.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  const TArgs a(params ? params : &none);
  QFont f = panel->font();
  const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  try {
    if (put) a.Expect(1);
    switch (id) {
      case DISPID_FONT_NAME:
        if (!put) return SetText(r, FromQString(f.family())), S_OK;
        f.setFamily(ToQString(a.Text(0)));
        break;
      case DISPID_FONT_SIZE:
        // The size is read as a double because the font may have a fractional point size, while a
        // put below sets whole points.
        if (!put) {
          if (r) {
            VariantClear(r);
            r->vt = VT_R8;
            r->dblVal = f.pointSizeF();
          }
          return S_OK;
        }
        f.setPointSize(int(a.Ranged(0, 1, 1000)));
        break;
      case DISPID_FONT_BOLD:
        if (!put) return SetBool(r, f.bold()), S_OK;
        f.setBold(a.Bool(0));
        break;
      case DISPID_FONT_ITALIC:
        if (!put) return SetBool(r, f.italic()), S_OK;
        f.setItalic(a.Bool(0));
        break;
      case DISPID_FONT_UNDER:
        if (!put) return SetBool(r, f.underline()), S_OK;
        f.setUnderline(a.Bool(0));
        break;
      case DISPID_FONT_STRIKE:
        if (!put) return SetBool(r, f.strikeOut()), S_OK;
        f.setStrikeOut(a.Bool(0));
        break;
      case DISPID_FONT_WEIGHT:
        // Weights as the component model counts them (400 normal, 700 bold).
        if (!put) return SetResult(r, f.bold() ? 700 : 400, VT_I2), S_OK;
        // Only bold or not bold is stored, so a weight does not come back exactly: 500 is below
        // 600 and reads back as 400, while 650 makes the font bold and reads back as 700.
        f.setBold(a.Ranged(0, 0, 1000) >= 600);
        break;
      case DISPID_FONT_CHARSET:
        if (!put) return SetResult(r, 204, VT_I2), S_OK;  // Cyrillic, the only one the player has
        // A put is accepted but its value is not looked at; the font goes back to the panel
        // unchanged.
        break;
      default: return DISP_E_MEMBERNOTFOUND;
    }
  } catch (const EDispError& e) {
    if (argErr) *argErr = e.Arg;
    return e.Code;
  }
  panel->setFont(f);
  return S_OK;
}

}  // namespace vx::ocx

namespace vx::ocx {

// Copies a foreign font object property by property through IDispatch, so it works with any object
// that answers to the standard font ids. Null, or the control's own font object, changes nothing.
void TVexloX::TakeFont(IDispatch* font) {
  if (!font || font == &FFont) return;
  for (const auto& p : kFontProps) {
    // Weight would only repeat what Bold has already set, and putting Charset has no effect.
    if (p.id == DISPID_FONT_WEIGHT || p.id == DISPID_FONT_CHARSET) continue;
    TVariant v;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // A property the other object cannot give is skipped, and the panel keeps its present value
    // for it.
    if (FAILED(font->Invoke(p.id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr))) continue;
    // A property put has to name its single argument DISPID_PROPERTYPUT; that is the calling
    // convention of IDispatch.
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS one{&v, &putId, 1, 1};
    // Going through the font's own Invoke gives the value the same conversion and range handling
    // as a put from a page. The result is ignored, so one refused value does not stop the
    // properties after it.
    FFont.Invoke(p.id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &one, nullptr, nullptr, nullptr);
  }
}

}  // namespace vx::ocx
