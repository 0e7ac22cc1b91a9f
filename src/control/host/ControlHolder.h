// TControlHolder: a place in a container's window for one control, activated
// in place and filling the holder; it follows the holder's size.
//
//   auto* holder = new vx::TControlHolder(vx::TControlSite::Create("VexloX.VexloX"), window);
//   layout->addWidget(holder);  holder->Site().Call("Load", {...});
#pragma once
#include <QWidget>

#include <memory>

#include "control/host/ControlSite.h"

namespace vx {

class TControlHolder : public QWidget {
  Q_OBJECT
 public:
  explicit TControlHolder(std::unique_ptr<TControlSite> site, QWidget* parent = nullptr);
  ~TControlHolder() override;
  TControlSite& Site() const { return *FSite; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  std::unique_ptr<TControlSite> FSite;
};

}  // namespace vx
