/*
 * Places the control and its button bar in a window and turns button presses into calls by name on
 * the control's site. AddHostPlayer has to come first, since the methods of THostPlayer go through
 * the Holder it sets.
 */
#include "HostPlayer.h"

#include <QBoxLayout>

#include "control/host/ControlHolder.h"
#include "HostBar.h"

namespace vx {

TControlSite& THostPlayer::Site() const { return Holder->Site(); }

void THostPlayer::Load(const std::string& exercise, const std::string& page, const std::string& user) const {
  Site().Call(QStringLiteral("Load"),
              {QString::fromStdString(exercise), QString::fromStdString(page), QString::fromStdString(user)});
}

// The one method here that accepts a missing Holder.
QWidget* THostPlayer::Window() const { return Holder ? Site().Window() : nullptr; }

void THostPlayer::Save() const { Site().Call("Save", {}); }

THostPlayer AddHostPlayer(QWidget* window, QBoxLayout* column, std::function<bool()> isWeb) {
  THostPlayer p;
  p.Holder = new TControlHolder(TControlSite::Create(kVexloXProgId), window);
  p.Holder->setMinimumSize(862, 602);
  column->addWidget(p.Holder, 1);
  // The requests outlive this function's local p, so they capture the site's address; it must stay
  // valid while the bar is in use.
  TControlSite* site = &p.Holder->Site();
  auto call = [site](const char* name, QVariantList args = {}) { return site->Call(QString::fromLatin1(name), args); };
  THostBar::TRequests r;
  r.check = [call] { return call("Check").toInt(); };
  r.save = [call] { call("Save"); };
  r.isWeb = std::move(isWeb);
  r.undo = [call] { return call("UnDo").toBool(); };
  r.redo = [call] { return call("ReDo").toBool(); };
  r.prompt = [call] { call("Prompt"); };
  // Showed is a property, so it is put as 1 or 0 where the others are called.
  r.showed = [site](bool on) { site->Put(QStringLiteral("Showed"), on ? 1 : 0); };
  p.Bar = new THostBar(std::move(r), window);
  column->addWidget(p.Bar);
  return p;
}

}  // namespace vx
