// The browser's side of the script bridge, request by request, against a
// fake control (no engine, no registry): a table of exchanges as bridge.js
// sends them, then where a placed control's window goes, and requests and
// answers long enough to travel in pieces.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "browser/BridgeChannel.h"
#include "browser/PageControls.h"
#include "control/abi/VexloCom.h"
#include "control/host/ControlSite.h"

namespace vx {
namespace {

// Counts up in the constructor and down in the destructor, so a leaked reference shows as a number
// above 0 and not only as lost memory. It is global: a test that reads it must reset it first.
int gAlive = 0;  // fake controls not yet released

// A control with a method Echo (gives back its argument), a method Fail (fails
// with a message), a property Value, and a window for in-place activation.
class TFakeControl final : public IDispatch, public IOleObject, public IOleInPlaceObject {
 public:
  TFakeControl() { ++gAlive; }
  ~TFakeControl() {
    // FValue may hold a string from an earlier put, which must be freed here. Deleting FWindow
    // also takes it off its parent's list of children, so the parent won't delete it again.
    VariantClear(&FValue);
    delete FWindow;
    --gAlive;
  }

  // IUnknown (one for the three interfaces).
  HRESULT QueryInterface(REFIID iid, void** out) override {
    // IUnknown is a base of all three interfaces, so a plain cast to it would be ambiguous. It is
    // answered with the IDispatch pointer each time, since COM compares IUnknown pointers to tell
    // whether two interfaces belong to one object.
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IDispatch))
      *out = static_cast<IDispatch*>(this);
    else if (IsEqualGUID(iid, IID_IOleObject))
      *out = static_cast<IOleObject*>(this);
    else if (IsEqualGUID(iid, IID_IOleInPlaceObject) || IsEqualGUID(iid, IID_IOleWindow))
      *out = static_cast<IOleInPlaceObject*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    // A successful query hands the caller a reference of its own, to be released by it. The
    // refusal above returns before this and leaves the count alone.
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++FRefs; }
  ULONG Release() override {
    // The count is copied first because `delete this` ends the life of FRefs. The counter is a
    // plain integer, so references must be taken and dropped on one thread.
    const ULONG left = --FRefs;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch.
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  // With a type info count of 0, a caller can reach the members only by name, through
  // GetIDsOfNames and then Invoke.
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    const QString name = QString::fromStdU16String(names[0]);
    const QStringList known{"Echo", "Fail", "Value"};
    // The position in this list plus one is the member's id: "Fail" at 1 becomes 2, the case
    // Invoke switches on. Reordering the list means renumbering those cases. Letter case counts
    // here, and only the first name is looked up.
    const int i = known.indexOf(name, 0);
    *ids = i < 0 ? DISPID_UNKNOWN : i + 1;
    return i < 0 ? DISP_E_UNKNOWNNAME : S_OK;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                 UINT*) override {
    switch (id) {
      case 1:
        return params->cArgs == 1 ? VariantCopy(result, &params->rgvarg[0]) : DISP_E_BADPARAMCOUNT;
      case 2:
        // The description is a BSTR that passes to the caller, who frees it. DISP_E_EXCEPTION is
        // what tells the caller to look for it in `excep`.
        excep->bstrDescription = SysAllocString(u"Сломано нарочно.");
        return DISP_E_EXCEPTION;
      case 3:
        // One id serves both directions, and only the flag tells them apart: a put copies the
        // argument into FValue, anything else reads it back. Before the first put FValue is
        // zeroed, that is VT_EMPTY.
        if (flags & DISPATCH_PROPERTYPUT) return VariantCopy(&FValue, &params->rgvarg[0]);
        return VariantCopy(result, &FValue);
      default: return DISP_E_MEMBERNOTFOUND;
    }
  }

  // IOleObject: only in-place activation.
  HRESULT SetClientSite(IOleClientSite*) override { return S_OK; }
  // Members answering E_NOTIMPL leave their out parameters untouched, so a caller has to look at
  // the result before it reads them.
  HRESULT GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
  HRESULT SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  // Neither Close nor InPlaceDeactivate touches the window; it goes with the last Release or with
  // a new DoVerb.
  HRESULT Close(DWORD) override { return S_OK; }
  HRESULT SetMoniker(DWORD, IUnknown*) override { return E_NOTIMPL; }
  HRESULT GetMoniker(DWORD, DWORD, IUnknown**) override { return E_NOTIMPL; }
  HRESULT InitFromData(IUnknown*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT GetClipboardData(DWORD, IUnknown**) override { return E_NOTIMPL; }
  HRESULT DoVerb(LONG, void*, IOleClientSite*, LONG, HWND parent, LPCRECT rect) override {
    delete FWindow;
    // The HWND here carries a QWidget pointer. Whatever the verb, a fresh child window replaces
    // the former one, so pointers to the old window die. FWindow must be set before
    // SetObjectRects, which fails without a window.
    FWindow = new QWidget(static_cast<QWidget*>(parent));
    return SetObjectRects(rect, rect);
  }
  HRESULT EnumVerbs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT Update() override { return S_OK; }
  HRESULT IsUpToDate() override { return S_OK; }
  HRESULT GetUserClassID(CLSID*) override { return E_NOTIMPL; }
  HRESULT GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  HRESULT SetExtent(DWORD, void*) override { return E_NOTIMPL; }
  HRESULT GetExtent(DWORD, void*) override { return E_NOTIMPL; }
  HRESULT Advise(IUnknown*, DWORD*) override { return E_NOTIMPL; }
  HRESULT Unadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT EnumAdvise(IUnknown**) override { return E_NOTIMPL; }
  HRESULT GetMiscStatus(DWORD, DWORD* status) override {
    *status = 0;
    return S_OK;
  }
  HRESULT SetColorScheme(void*) override { return E_NOTIMPL; }

  // IOleInPlaceObject.
  HRESULT GetWindow(HWND* out) override {
    *out = FWindow;
    // There is no window until DoVerb has run; the caller then gets null together with E_FAIL.
    return FWindow ? S_OK : E_FAIL;
  }
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT InPlaceDeactivate() override { return S_OK; }
  HRESULT UIDeactivate() override { return S_OK; }
  HRESULT SetObjectRects(LPCRECT pos, LPCRECT) override {
    if (!FWindow) return E_UNEXPECTED;
    // Right and bottom lie just outside the window, so the size is a plain difference: 20, 40,
    // 220, 140 gives 200 by 100. The second rectangle, the clip, is ignored, so a mask found on
    // the window was not set by the fake.
    FWindow->setGeometry(pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top);
    return S_OK;
  }
  HRESULT ReactivateAndUndo() override { return E_NOTIMPL; }

 private:
  // The creator's own reference, which MakeFake gives up once the site has the object.
  ULONG FRefs = 1;
  VARIANT FValue{};
  QWidget* FWindow = nullptr;
};

// Makes the fake for the class "fake"; any other class is refused as the
// browser refuses a class not marked safe for pages.
std::unique_ptr<TControlSite> MakeFake(const std::string& classId) {
  if (classId != "fake") throw EControlError(0, QString::fromUtf8("Элемент «%1» не создан.").arg(QString::fromStdString(classId)));
  IUnknown* object = static_cast<IDispatch*>(new TFakeControl);
  auto site = TControlSite::Adopt(object);
  // Drops the creator's reference. The site must hold its own by now, or the fake would be deleted
  // here; from then on the fake lives as long as somebody's reference to it.
  object->Release();
  return site;
}

QString Text(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
// Text that is not a JSON object gives an empty object, in which "ok" reads as false and "message"
// as empty. A garbled answer therefore looks like a failure without a message.
QJsonObject Object(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

QJsonObject Call(const QString& doc, int el, const QString& name, const QString& kind, QJsonArray args = {}) {
  return {{"op", "call"}, {"doc", doc}, {"el", el}, {"name", name}, {"kind", kind}, {"args", args}};
}
QJsonObject Hello(const QString& doc) { return {{"op", "hello"}, {"doc", doc}, {"url", "file:///c/p.htm"}}; }
QJsonObject Create(const QString& doc, int el, const QString& classId = "fake") {
  return {{"op", "create"}, {"doc", doc}, {"el", el}, {"classid", classId}, {"name", "Vexlo"}};
}

// One request and what must come back: its "ok", and a value or a part of
// the failure's message.
struct TStep {
  QJsonObject request;
  bool ok;
  // Null stands for "not checked", so a step can't demand that a call answer null.
  QJsonValue value = QJsonValue::Null;  // checked when given (not null)
  QString message = {};                       // a part of the failure's message
};

struct TExchange {
  const char* name;
  std::vector<TStep> steps;
  int aliveAfter;  // fake controls left at the end
};

class BridgeProtocol : public ::testing::TestWithParam<TExchange> {};

TEST_P(BridgeProtocol, AnswersEachRequest) {
  // Clears what an earlier test in the same program may have left, so that each exchange counts
  // only its own fakes.
  gAlive = 0;
  {
    QWidget view;
    // Declared after the view, so destroyed before it: the fakes delete their windows while the
    // parent still exists. MakeFake takes the place of creating real controls.
    TPageControls controls(&view, nullptr, nullptr, &MakeFake);
    for (const TStep& step : GetParam().steps) {
      SCOPED_TRACE(Text(step.request).toStdString());
      const QJsonObject answer = Object(controls.Answer(Text(step.request)));
      EXPECT_EQ(answer.value("ok").toBool(), step.ok) << Text(answer).toStdString();
      if (!step.value.isNull()) EXPECT_EQ(answer.value("value"), step.value);
      if (!step.message.isEmpty())
        EXPECT_TRUE(answer.value("message").toString().contains(step.message)) << Text(answer).toStdString();
    }
    // Counted while `controls` still lives, so it shows what the requests themselves released; the
    // check after the block covers the destructor.
    EXPECT_EQ(gAlive, GetParam().aliveAfter);
  }
  EXPECT_EQ(gAlive, 0);  // closing the view's controls releases every one
}

// kGone answers a call from a document that is not the current one, kNotMade a call from the
// current document to an element without a control. After hello d2, a call from d1 gets the first
// and a call from d2 the second.
const QString kGone = QString::fromUtf8("Страница уже закрыта.");
const QString kNotMade = QString::fromUtf8("Элемент управления не создан.");

// Each row runs as a test of its own with new controls, so rows can reuse "d1" and element 1. The
// last number follows from the steps: two creates and one drop leave 1.
INSTANTIATE_TEST_SUITE_P(
    Requests, BridgeProtocol,
    ::testing::Values(
        TExchange{"a call before any page", {{Call("d1", 1, "Echo", "method", {1}), false, {}, kGone}}, 0},
        TExchange{"a new page creates and calls",
                  {{Hello("d1"), true},
                   {Create("d1", 1), true},
                   {Call("d1", 1, "Echo", "method", {QString::fromUtf8("привет")}), true, QString::fromUtf8("привет")},
                   {Call("d1", 1, "Echo", "method", {2.5}), true, 2.5},
                   {Call("d1", 1, "Value", "put", {7}), true},
                   {Call("d1", 1, "Value", "get"), true, 7}},
                  1},
        TExchange{"a failing call brings the control's message",
                  {{Hello("d1"), true},
                   {Create("d1", 1), true},
                   {Call("d1", 1, "Fail", "method"), false, {}, QString::fromUtf8("Сломано нарочно.")},
                   {Call("d1", 1, "Nothing", "method"), false, {}, QString::fromUtf8("нет члена «Nothing»")}},
                  1},
        TExchange{"the next page drops the controls of the last; its late calls fail",
                  {{Hello("d1"), true},
                   {Create("d1", 1), true},
                   {Hello("d2"), true},
                   {Call("d1", 1, "Echo", "method", {1}), false, {}, kGone},
                   {Call("d2", 1, "Echo", "method", {1}), false, {}, kNotMade}},
                  0},
        TExchange{"a class that is not made stays empty",
                  {{Hello("d1"), true},
                   {Create("d1", 1, "other"), false, {}, QString::fromUtf8("«other» не создан")},
                   {Call("d1", 1, "Echo", "method", {1}), false, {}, kNotMade}},
                  0},
        TExchange{"a dropped element's control is gone",
                  {{Hello("d1"), true},
                   {Create("d1", 1), true},
                   {Create("d1", 2), true},
                   {QJsonObject{{"op", "drop"}, {"doc", "d1"}, {"el", 1}}, true},
                   {Call("d1", 1, "Echo", "method", {1}), false, {}, kNotMade},
                   {Call("d1", 2, "Echo", "method", {3}), true, 3}},
                  1},
        TExchange{"an unknown request and text that is not one",
                  {{Hello("d1"), true},
                   {QJsonObject{{"op", "steal"}, {"doc", "d1"}}, false, {}, "unknown request steal"},
                   {QJsonObject{}, false}},
                  0}),
    [](const ::testing::TestParamInfo<TExchange>& info) {
      std::string name;
      // gtest takes only letters, digits and underscores in these names, and they must differ: "a
      // call before any page" becomes a_call_before_any_page. The cast is needed because isalnum
      // is undefined for negative values.
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The window follows the element's box in view pixels (the zoom applied),
// cut to the part inside the clip, and hides when nothing of it shows.
TEST(BridgeProtocolPlace, TheWindowFollowsTheBoxAndItsClip) {
  QWidget view;
  view.resize(800, 600);
  TPageControls controls(&view, nullptr, nullptr, &MakeFake);
  controls.SetZoom(2.0);
  controls.Answer(Text(Hello("d1")));
  ASSERT_TRUE(Object(controls.Answer(Text(Create("d1", 1)))).value("ok").toBool());
  // The box stays the same in every placing; only the clip and the shown flag vary, so any change
  // in the window comes from those two.
  auto place = [&](QJsonArray clip, bool shown) {
    QJsonObject item{{"el", 1}, {"x", 10}, {"y", 20}, {"w", 100}, {"h", 50}, {"clip", clip}, {"shown", shown}};
    return Object(controls.Answer(Text(QJsonObject{{"op", "place"}, {"doc", "d1"}, {"items", QJsonArray{item}}})));
  };
  EXPECT_TRUE(place({0, 0, 400, 300}, true).value("ok").toBool());
  QWidget* w = controls.Window(0);
  // The pointer is used through all later placings, so these have to move the same window: a
  // second DoVerb would delete it.
  ASSERT_NE(w, nullptr);
  // The page's box 10, 20, 100, 50 doubled by the zoom.
  EXPECT_EQ(w->geometry(), QRect(20, 40, 200, 100));
  EXPECT_TRUE(w->mask().isEmpty());  // wholly inside: no mask
  // The view is never shown, so isVisible would be false in any case; isHidden tells the window's
  // own state.
  EXPECT_FALSE(w->isHidden());

  place({0, 0, 60, 300}, true);  // the clip's right edge cuts it at 120 view pixels
  // The mask is in the window's own coordinates: the clip ends at 120, the window starts at 20,
  // which leaves 100 of its 200 pixels in width and the full height.
  EXPECT_EQ(w->mask().boundingRect(), QRect(0, 0, 100, 100));
  // The clip now ends at 10 view pixels, left of the window's edge at 20.
  place({0, 0, 5, 300}, true);  // nothing of it inside
  EXPECT_TRUE(w->isHidden());
  place({0, 0, 400, 300}, false);  // the element is hidden
  EXPECT_TRUE(w->isHidden());
}

// A request and an answer longer than a piece travel in pieces, as bridge.js
// sends and asks for them; a request over the limit is refused whole.
TEST(BridgeProtocolPieces, LongRequestsAndAnswersTravelInPieces) {
  QWidget view;
  TPageControls controls(&view, nullptr, nullptr, &MakeFake);
  controls.Answer(Text(Hello("d1")));
  controls.Answer(Text(Create("d1", 1)));
  const QString longText = QString::fromUtf8("ёж ").repeated(10000);  // 30 000 characters
  const QString request = Text(Call("d1", 1, "Echo", "method", {longText}));
  // More than three pieces' worth means at least four pieces, so both the "more" and the "last"
  // marks are used on the way in.
  ASSERT_GT(request.size(), 3 * TBridgeChannel::kPiece);

  auto send = [&](const QString& text) {
    QString back;
    for (qsizetype at = 0; at < text.size(); at += TBridgeChannel::kPiece) {
      // With `>=`, a text that fills its pieces exactly still has its final full piece marked
      // last; with `>` the channel would go on waiting for more.
      const bool last = at + TBridgeChannel::kPiece >= text.size();
      back = controls.Answer((last ? TBridgeChannel::kPieceLast : TBridgeChannel::kPieceMore) +
                             text.mid(at, TBridgeChannel::kPiece));
      if (!last) EXPECT_EQ(back, QString(TBridgeChannel::kPieceMore));
    }
    QString answer;
    // Only the reply to the last piece gets here. While a reply starts with the "more" mark, its
    // text is kept without the mark and the next piece is asked for.
    while (!back.isEmpty() && back.front() == TBridgeChannel::kPieceMore) {
      answer += back.mid(1);
      back = controls.Answer(QString(TBridgeChannel::kPieceNext));
    }
    // The closing piece loses its mark too; an answer short enough to come unmarked is taken as it
    // is.
    return Object(answer + (back.startsWith(TBridgeChannel::kPieceLast) ? back.mid(1) : back));
  };
  const QJsonObject answer = send(request);
  EXPECT_TRUE(answer.value("ok").toBool());
  EXPECT_EQ(answer.value("value").toString(), longText);

  // Over 16 MB: refused, and the next request is read afresh.
  const QString huge(TBridgeChannel::kMaxRequest + TBridgeChannel::kPiece, QChar('x'));
  QString back;
  for (qsizetype at = 0; at < huge.size(); at += TBridgeChannel::kPiece) {
    // No piece is marked last, so only a refusal can end the loop early. Without one, `back` ends
    // as the bare "more" mark, which has no message, and the check below fails.
    back = controls.Answer(TBridgeChannel::kPieceMore + huge.mid(at, TBridgeChannel::kPiece));
    if (back != QString(TBridgeChannel::kPieceMore)) break;
  }
  EXPECT_TRUE(Object(back).value("message").toString().contains(QString::fromUtf8("длиннее 16 МБ")));
  // If pieces of the refused request were still kept, they would be joined to this one and it
  // could not be read; the answer 5 shows they were dropped.
  EXPECT_EQ(send(Text(Call("d1", 1, "Echo", "method", {5}))).value("value"), QJsonValue(5));
}

}  // namespace
}  // namespace vx
