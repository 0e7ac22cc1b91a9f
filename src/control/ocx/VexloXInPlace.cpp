// In-place activation of the control (the subset documented in VexloCom.h):
// DoVerb makes the panel a child of the container's widget at the given
// rectangle, SetObjectRects moves it, InPlaceDeactivate and Close take it
// back out (windowless again: laid out but never on the screen). Guarded:
// the panel's resize events reach the page's script.
#include <QWidget>

#include "control/abi/ComGuard.h"
#include "control/ocx/VexloX.h"
#include "player/Vexlo.h"

namespace vx::ocx {
namespace {

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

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
  if (!FPanel) return E_UNEXPECTED;
  if (!parent || !posRect) return E_INVALIDARG;
  auto* container = static_cast<QWidget*>(parent);
  return Guarded([&] {
    if (!FActive || FPanel->parentWidget() != container) {
      FPanel->hide();
      FPanel->setParent(container);
      FPanel->setAttribute(Qt::WA_DontShowOnScreen, false);
      FActive = true;
    }
    SetBounds(ToQRect(*posRect));
    FPanel->setVisible(Stock.Visible);
    return S_OK;
  });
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
  *out = FPanel.data();
  return FPanel ? S_OK : E_FAIL;
}

HRESULT TVexloX::InPlaceDeactivate() {
  if (!FActive || !FPanel) return S_OK;
  FActive = false;
  return Guarded([&] {
    QSize size = FPanel->size();
    FPanel->hide();
    FPanel->setParent(nullptr);
    FPanel->setAttribute(Qt::WA_DontShowOnScreen, true);
    FPanel->resize(size);
    FPanel->show();
    return S_OK;
  });
}

HRESULT TVexloX::SetObjectRects(LPCRECT posRect, LPCRECT) {
  if (!posRect) return E_POINTER;
  if (!FPanel) return E_UNEXPECTED;
  return Guarded([&] {
    SetBounds(ToQRect(*posRect));
    return S_OK;
  });
}

}  // namespace vx::ocx
