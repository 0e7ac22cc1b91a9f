// In-place activation of the control (the subset documented in VexloCom.h):
// DoVerb makes the panel a child of the container's widget at the given
// rectangle, SetObjectRects moves it, InPlaceDeactivate and Close take it
// back out (windowless again: laid out but never on the screen).
#include <QWidget>

#include "control/ocx/VexloX.h"
#include "player/Vexlo.h"

namespace vx::ocx {
namespace {

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The settings of the class: simple frame, acts like a label, and the usual
// flags of a control (activate when visible, inside out, set client site
// first, recompose on resize, cannot link inside).
constexpr DWORD kMiscStatus = OLEMISC_SIMPLEFRAME | OLEMISC_ACTSLIKELABEL | OLEMISC_RECOMPOSEONRESIZE |
                              OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
                              OLEMISC_SETCLIENTSITEFIRST;

}  // namespace

HRESULT TVexloX::SetClientSite(IOleClientSite*) { return S_OK; }

HRESULT TVexloX::GetClientSite(IOleClientSite** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return S_OK;
}

HRESULT TVexloX::Close(DWORD) { return InPlaceDeactivate(); }

HRESULT TVexloX::DoVerb(LONG verb, void*, IOleClientSite*, LONG, HWND parent, LPCRECT posRect) {
  if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW && verb != OLEIVERB_UIACTIVATE &&
      verb != OLEIVERB_PRIMARY)
    return OLEOBJ_E_INVALIDVERB;
  if (!panel_) return E_UNEXPECTED;
  if (!parent || !posRect) return E_INVALIDARG;
  auto* container = static_cast<QWidget*>(parent);
  if (!active_ || panel_->parentWidget() != container) {
    panel_->hide();
    panel_->setParent(container);
    panel_->setAttribute(Qt::WA_DontShowOnScreen, false);
    active_ = true;
  }
  SetBounds(ToQRect(*posRect));
  panel_->setVisible(kept.visible);
  return S_OK;
}

HRESULT TVexloX::GetUserClassID(CLSID* out) {
  if (!out) return E_POINTER;
  *out = CLSID_VexloX;
  return S_OK;
}

HRESULT TVexloX::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = kMiscStatus;
  return S_OK;
}

HRESULT TVexloX::GetWindow(HWND* out) {
  if (!out) return E_POINTER;
  *out = panel_.data();
  return panel_ ? S_OK : E_FAIL;
}

HRESULT TVexloX::InPlaceDeactivate() {
  if (!active_ || !panel_) return S_OK;
  active_ = false;
  QSize size = panel_->size();
  panel_->hide();
  panel_->setParent(nullptr);
  panel_->setAttribute(Qt::WA_DontShowOnScreen, true);
  panel_->resize(size);
  panel_->show();
  return S_OK;
}

HRESULT TVexloX::SetObjectRects(LPCRECT posRect, LPCRECT) {
  if (!posRect) return E_POINTER;
  if (!panel_) return E_UNEXPECTED;
  SetBounds(ToQRect(*posRect));
  return S_OK;
}

}  // namespace vx::ocx
