/* The control's own interfaces, for C and C++ callers: the dual interface
 * IVexloX, the event interface IVexloXEvents and the container's IVexloXHost.
 *
 * One table of members (VX_IVEXLOX_MEMBERS) is the source of everything that
 * names a member: the type information, the dispatch identifiers, the
 * control's IDispatch::Invoke and the function table of the dual interface.
 * A new member is one new row at the end of the table.
 *
 * The function table of IVexloX: the seven IDispatch entries, then one slot
 * per row in the table's order; a property has separate slots for get
 * (get_NAME), put (put_NAME) and put by reference (putref_NAME). Every slot
 * returns an HRESULT; a method's result (and a get's value) is the last
 * argument, a pointer the slot writes only when it succeeds (a BSTR result is
 * set to NULL first and belongs to the caller; so does a font object's
 * reference). Slot and Invoke run the same member: the same results, the same
 * failures (in a slot without the message, which Invoke gives in EXCEPINFO).
 */
#ifndef VEXLO_CONTROL_ABI_IVEXLOX_H
#define VEXLO_CONTROL_ABI_IVEXLOX_H

#include "control/abi/VexloCom.h"

/* Rows, as macros the user of the table gives:
 *   M(id, Name, Result, Args)  a method; Result is VOID or the type of its value
 *   PROP(id, Name, Type)       a property with get and put
 *   G(id, Name, Type)          a property with get only
 *   P(id, Name, Type)          a property with put only
 *   R(id, Name, Type)          put by reference of the property in the row before
 * Args are (Type, Name) pairs in the caller's order, written one after the
 * other: (BSTR, FileCons)(BSTR, FileHTML). Types: BSTR, UI1, UI2, I2, I4,
 * BOOL (VARIANT_BOOL), COLOR (OLE_COLOR), FONT (a font object: IDispatch*)
 * and the enumerations TxBevelCut, TxBevelKind, TxBorderStyle, TxDragMode
 * (32-bit values). */
#define VX_IVEXLOX_MEMBERS(M, PROP, G, P, R)                                          \
  M(0xC9, Load, VOID, (BSTR, FileCons)(BSTR, FileHTML)(BSTR, UserID))                 \
  M(0xCA, Save, VOID, )                                                               \
  M(0xCB, Check, UI1, )                                                               \
  PROP(0xCC, CnsColor, COLOR)                                                         \
  PROP(0xCD, Showed, UI1)                                                             \
  PROP(0xCE, _type, BSTR)                                                             \
  M(0xCF, Off, VOID, )                                                                \
  M(0xD0, UnDo, BOOL, )                                                               \
  M(0xD1, ReDo, BOOL, )                                                               \
  M(0xD2, GoDo, VOID, (I4, n))                                                        \
  M(0xD3, Prompt, VOID, )                                                             \
  M(0xD4, CheckAnswers, I4, (BSTR, Answer)(BSTR, FileHTML)(BSTR, UserID))             \
  M(0xD5, Answers, BSTR, (BSTR, FileName)(BSTR, UserID))                              \
  M(0xD6, RightAnswers, BSTR, (BSTR, FileName))                                       \
  M(0xD7, Results, BSTR, (BSTR, Zads)(BSTR, UserID))                                  \
  PROP(0xD8, Frm, BSTR)                                                               \
  PROP(0xD9, Ans, BSTR)                                                               \
  PROP(0xDA, Col, BSTR)                                                               \
  PROP(0xDB, AutoScroll, BOOL)                                                        \
  PROP(0xDC, AutoSize, BOOL)                                                          \
  PROP(0xDD, BevelInner, TxBevelCut)                                                  \
  PROP(0xDE, BevelOuter, TxBevelCut)                                                  \
  PROP(0xDF, BevelKind, TxBevelKind)                                                  \
  PROP(0xE0, BorderStyle, TxBorderStyle)                                              \
  PROP(0xE1, DockSite, BOOL)                                                          \
  PROP(0xE2, DragCursor, I2)                                                          \
  PROP(0xE3, DragMode, TxDragMode)                                                    \
  PROP(DISPID_ENABLED, Enabled, BOOL)                                                 \
  PROP(DISPID_BACKCOLOR, Color, COLOR)                                                \
  PROP(0xE4, Ctl3D, BOOL)                                                             \
  PROP(DISPID_FONT, Font, FONT)                                                       \
  R(DISPID_FONT, Font, FONT)                                                          \
  PROP(0xE5, ParentBackground, BOOL)                                                  \
  PROP(0xE6, ParentColor, BOOL)                                                       \
  PROP(0xE7, ParentCtl3D, BOOL)                                                       \
  PROP(0xE8, Visible, BOOL)                                                           \
  M(0xE9, DisableAutoRange, VOID, )                                                   \
  M(0xEA, EnableAutoRange, VOID, )                                                    \
  PROP(0xEB, DoubleBuffered, BOOL)                                                    \
  G(0xEC, AlignDisabled, BOOL)                                                        \
  G(0xED, VisibleDockClientCount, I4)                                                 \
  M(0xEE, DrawTextBiDiModeFlagsReadingOnly, I4, )                                     \
  M(0xEF, InitiateAction, VOID, )                                                     \
  M(0xF0, IsRightToLeft, BOOL, )                                                      \
  M(0xF1, UseRightToLeftReading, BOOL, )                                              \
  M(0xF2, UseRightToLeftScrollBar, BOOL, )                                            \
  M(0xF3, SetSubComponent, VOID, (BOOL, IsSubComponent))                              \
  P(0xF5, NumVar, UI2)                                                                \
  G(0xF6, WrongAnswers, BSTR)                                                         \
  M(0xF7, History, BSTR, (BSTR, Zads)(BSTR, UserID))                                \
  G(0xF8, CheckReason, BSTR)                                                          \
  G(0xF9, HasPrompt, BOOL)                                                            \
  G(0xFA, HasSolution, BOOL)

/* The events: E(id, Name, Args); every argument is passed by reference (the
 * sink may change it). A pure dispatch interface: no function table. */
#define VX_IVEXLOXEVENTS_MEMBERS(E)                                                  \
  E(0xC9, OnCanResize, (I4, NewWidth)(I4, NewHeight)(BOOL, Resize))                   \
  E(0xCA, OnClick, )                                                                  \
  E(0xCB, OnConstrainedResize, (I4, MinWidth)(I4, MinHeight)(I4, MaxWidth)(I4, MaxHeight)) \
  E(0xCC, OnDblClick, )                                                               \
  E(0xCD, OnResize, )

/* The C type and the VARTYPE of each type of the table. */
#define VX_CTYPE_VOID void
#define VX_CTYPE_BSTR BSTR
#define VX_CTYPE_UI1 BYTE
#define VX_CTYPE_UI2 USHORT
#define VX_CTYPE_I2 SHORT
#define VX_CTYPE_I4 LONG
#define VX_CTYPE_BOOL VARIANT_BOOL
#define VX_CTYPE_COLOR OLE_COLOR
#define VX_CTYPE_FONT IDispatch*
#define VX_CTYPE_TxBevelCut LONG
#define VX_CTYPE_TxBevelKind LONG
#define VX_CTYPE_TxBorderStyle LONG
#define VX_CTYPE_TxDragMode LONG
#define VX_VT_VOID VT_VOID
#define VX_VT_BSTR VT_BSTR
#define VX_VT_UI1 VT_UI1
#define VX_VT_UI2 VT_UI2
#define VX_VT_I2 VT_I2
#define VX_VT_I4 VT_I4
#define VX_VT_BOOL VT_BOOL
#define VX_VT_COLOR VT_UI4
#define VX_VT_FONT VT_DISPATCH
#define VX_VT_TxBevelCut VT_USERDEFINED
#define VX_VT_TxBevelKind VT_USERDEFINED
#define VX_VT_TxBorderStyle VT_USERDEFINED
#define VX_VT_TxDragMode VT_USERDEFINED

/* A method's result as the slot's last argument (nothing for VOID). */
#define VX_OUT_VOID
#define VX_OUT_(t) , VX_CTYPE_##t* Value
#define VX_OUT_UI1 VX_OUT_(UI1)
#define VX_OUT_BOOL VX_OUT_(BOOL)
#define VX_OUT_I4 VX_OUT_(I4)
#define VX_OUT_BSTR VX_OUT_(BSTR)

/* Walking the (Type, Name) pairs of Args: VX_ARGS_DECL(Args) gives
 * ", TYPE Name" for each pair. The walk alternates two macros (a macro does
 * not expand inside itself) and ends at the empty pair it appends. */
#define VX_ARG_DECL_(t, n) , VX_CTYPE_##t n
#define VX_ARG_DECL_A(...) __VA_OPT__(VX_ARG_DECL_(__VA_ARGS__) VX_ARG_DECL_B)
#define VX_ARG_DECL_B(...) __VA_OPT__(VX_ARG_DECL_(__VA_ARGS__) VX_ARG_DECL_A)
#define VX_ARGS_DECL(args) VX_ARG_DECL_A args()

/* Dispatch identifiers by name: dispidLoad, dispid_type, dispidOnClick, ... */
#define VX_DISPID_M(id, Name, Result, Args) dispid##Name = (id),
#define VX_DISPID_ONE(id, Name, Type) dispid##Name = (id),
#define VX_DISPID_NONE(id, Name, Type)
#define VX_DISPID_E(id, Name, Args) dispid##Name = (id),
enum { VX_IVEXLOX_MEMBERS(VX_DISPID_M, VX_DISPID_ONE, VX_DISPID_ONE, VX_DISPID_ONE, VX_DISPID_NONE) };
enum { VX_IVEXLOXEVENTS_MEMBERS(VX_DISPID_E) };

/* The number of IVexloX's own slots (after the seven IDispatch entries). */
#define VX_COUNT_M(id, Name, Result, Args) +1
#define VX_COUNT_PROP(id, Name, Type) +2
#define VX_COUNT_ONE(id, Name, Type) +1
enum { kIVexloXSlots = 0 VX_IVEXLOX_MEMBERS(VX_COUNT_M, VX_COUNT_PROP, VX_COUNT_ONE, VX_COUNT_ONE, VX_COUNT_ONE) };

#ifdef __cplusplus

/* Drops the first of a comma-separated list: VX_TAIL(~ , a, b) gives a, b. */
#define VX_TAIL(...) VX_TAIL_(__VA_ARGS__)
#define VX_TAIL_(first, ...) __VA_ARGS__
#define VX_SLOT_PARAMS(args, out) VX_TAIL(~ VX_ARGS_DECL(args) out)

/* The slots of IVexloX as C++ member declarations; `tail` ends each (= 0 for
 * the interface, override for an implementation). */
#define VX_CXX_M(id, Name, Result, Args) virtual HRESULT Name(VX_SLOT_PARAMS(Args, VX_OUT_##Result)) VX_SLOT_TAIL;
#define VX_CXX_G(id, Name, Type) virtual HRESULT get_##Name(VX_CTYPE_##Type* Value) VX_SLOT_TAIL;
#define VX_CXX_P(id, Name, Type) virtual HRESULT put_##Name(VX_CTYPE_##Type Value) VX_SLOT_TAIL;
#define VX_CXX_R(id, Name, Type) virtual HRESULT putref_##Name(VX_CTYPE_##Type Value) VX_SLOT_TAIL;
#define VX_CXX_PROP(id, Name, Type) VX_CXX_G(id, Name, Type) VX_CXX_P(id, Name, Type)
#define VX_IVEXLOX_SLOTS VX_IVEXLOX_MEMBERS(VX_CXX_M, VX_CXX_PROP, VX_CXX_G, VX_CXX_P, VX_CXX_R)

struct IVexloX : IDispatch {
#define VX_SLOT_TAIL = 0
  VX_IVEXLOX_SLOTS
#undef VX_SLOT_TAIL
};

#else /* C */

typedef struct IVexloX IVexloX;
#define VX_C_M(id, Name, Result, Args) HRESULT (*Name)(IVexloX * This VX_ARGS_DECL(Args) VX_OUT_##Result);
#define VX_C_G(id, Name, Type) HRESULT (*get_##Name)(IVexloX * This, VX_CTYPE_##Type * Value);
#define VX_C_P(id, Name, Type) HRESULT (*put_##Name)(IVexloX * This, VX_CTYPE_##Type Value);
#define VX_C_R(id, Name, Type) HRESULT (*putref_##Name)(IVexloX * This, VX_CTYPE_##Type Value);
#define VX_C_PROP(id, Name, Type) VX_C_G(id, Name, Type) VX_C_P(id, Name, Type)
typedef struct IVexloXVtbl {
  VX_IDISPATCH_ENTRIES(IVexloX);
  VX_IVEXLOX_MEMBERS(VX_C_M, VX_C_PROP, VX_C_G, VX_C_P, VX_C_R)
} IVexloXVtbl;
struct IVexloX {
  const IVexloXVtbl* lpVtbl;
};

#endif /* __cplusplus */

/* IVexloXHost: the control's interface for its container, our own and not in
 * the type library that pages see (a page reaches the control only through
 * IDispatch). Reached by QueryInterface(IID_IVexloXHost).
 *   SetPageAddress  the address of the page that holds the control (a file:
 *                   address or an http:/https: one), told once, before the
 *                   page's script runs. A control on a web page then works for
 *                   that site only (nothing saved, no local files); one on a
 *                   local course page for pages of that course only. Without
 *                   it (a script host, a container that does not say) the
 *                   page's addresses are taken as they come.
 *   GetPageAddress  what was told ("" when nothing).
 *   WorkChanged     whether the pupil's work differs from what was last
 *                   loaded or saved (VARIANT_TRUE also when that cannot be
 *                   told: work is never taken for unchanged on a guess).
 *   SaveWork        saves the pupil's work now; a failure is a failing
 *                   HRESULT with its text in *failure (the caller frees it).
 *   ContentShown    whether the exercise's content is on the screen (an
 *                   animation running, a sheet loaded; at once for boards). */
#ifdef __cplusplus
struct IVexloXHost : IUnknown {
  virtual HRESULT SetPageAddress(BSTR address) = 0;
  virtual HRESULT GetPageAddress(BSTR* out) = 0;
  virtual HRESULT WorkChanged(VARIANT_BOOL* out) = 0;
  virtual HRESULT SaveWork(BSTR* failure) = 0;
  virtual HRESULT ContentShown(VARIANT_BOOL* out) = 0;
};
#else /* C */
typedef struct IVexloXHost IVexloXHost;
typedef struct IVexloXHostVtbl {
  VX_IUNKNOWN_ENTRIES(IVexloXHost);
  HRESULT (*SetPageAddress)(IVexloXHost* This, BSTR address);
  HRESULT (*GetPageAddress)(IVexloXHost* This, BSTR* out);
  HRESULT (*WorkChanged)(IVexloXHost* This, VARIANT_BOOL* out);
  HRESULT (*SaveWork)(IVexloXHost* This, BSTR* failure);
  HRESULT (*ContentShown)(IVexloXHost* This, VARIANT_BOOL* out);
} IVexloXHostVtbl;
struct IVexloXHost { const IVexloXHostVtbl* lpVtbl; };
#endif /* __cplusplus */

/* The component categories "safe for scripting" and "safe for initialising
 * from persistent data", as registry key names under a class's
 * Implemented Categories key. */
#define kCatSafeForScripting "{7DD95801-9882-11CF-9FA9-00AA006C42C4}"
#define kCatSafeForInitializing "{7DD95802-9882-11CF-9FA9-00AA006C42C4}"

#endif /* VEXLO_CONTROL_ABI_IVEXLOX_H */
