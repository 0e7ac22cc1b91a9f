// The player in the host's windows (vexlo open, vexlo demo), created as a
// course page creates it: by its class identifier (registry -> library ->
// class factory, or VexloXControl1.ocx beside the program when the class is
// not registered), activated in place, and then driven only through its
// dispatch interface.
#pragma once
#include <QString>

#include <functional>
#include <string>

class QBoxLayout;
class QWidget;

namespace vx {

class TControlHolder;
class TControlSite;
class THostBar;

struct THostPlayer {
  TControlHolder* Holder = nullptr;  // the control's place, 862 x 602 at least
  THostBar* Bar = nullptr;           // the page's usual buttons under it
  TControlSite& Site() const;
  // Load as a page calls it (texts in UTF-8); throws with the control's message.
  void Load(const std::string& exercise, const std::string& page, const std::string& user) const;
  QWidget* Window() const;  // the control's window
  void Save() const;        // the page's Save
};

// Adds the player and its buttons to `column` of `window`. isWeb tells
// whether the loaded page is a web page (nothing is saved then).
THostPlayer AddHostPlayer(QWidget* window, QBoxLayout* column, std::function<bool()> isWeb);

}  // namespace vx
