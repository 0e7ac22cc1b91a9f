#include "control/host/ControlHolder.h"

namespace vx {

TControlHolder::TControlHolder(std::unique_ptr<TControlSite> site, QWidget* parent)
    : QWidget(parent), site_(std::move(site)) {
  site_->Activate(this, rect());
}

// The control leaves the holder before the holder's children go.
TControlHolder::~TControlHolder() { site_.reset(); }

void TControlHolder::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  site_->Move(rect());
}

}  // namespace vx
