#include "control/host/ControlHolder.h"

namespace vx {

TControlHolder::TControlHolder(std::unique_ptr<TControlSite> site, QWidget* parent)
    : QWidget(parent), FSite(std::move(site)) {
  FSite->Activate(this, rect());
}

// The control leaves the holder before the holder's children go.
TControlHolder::~TControlHolder() { FSite.reset(); }

void TControlHolder::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FSite->Move(rect());
}

}  // namespace vx
