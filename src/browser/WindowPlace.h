// The course browser window on the screens schools have, from 1024×600
// netbooks to 1920×1080 monitors, often with no window manager that would
// maximise a window: the window takes the screen's available area itself
// (QScreen::availableGeometry), or the place it had when it was last
// closed, fitted to the screen it is on now; it is never larger than that
// screen nor partly off it. The place and the contents panel's width are
// kept in the registry (HKEY_CURRENT_USER\Software\Vexlo\Browser).
#pragma once
#include <QRect>

class QMainWindow;
class QString;

namespace vx {

// `wanted` made to lie whole inside `available`: no larger than it, moved
// inside it where it sticks out. An empty `wanted` is `available`.
QRect FitInto(const QRect& wanted, const QRect& available);

// Before the window is first shown: its remembered place fitted to the
// screen, else the whole available area of the screen (maximised, where a
// window manager is there to keep it so).
void PlaceWindow(QMainWindow& window);
// When the window closes: its place (its size before it was maximised, and
// whether it was) and the width of its panel named `panel` (a dock widget's
// object name), for the next time.
void RememberWindowPlace(const QMainWindow& window, const QString& panel);

// The width of the panel as the pupil left it (`fallback` when none is
// remembered), no more than half the window's width.
int RememberedPanelWidth(int fallback, int windowWidth);

}  // namespace vx
