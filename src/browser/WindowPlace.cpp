/*
 * Keeps the window's place and the panel's width between runs as strings under one registry key,
 * and fits them to the screen found at the next start. RememberWindowPlace writes the values;
 * PlaceWindow parses the place, picks its screen and fits the rectangle, and RememberedPanelWidth
 * reads the width back. A value that is missing or malformed counts as none, and each reader then
 * has a fallback.
 */
#include "browser/WindowPlace.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <string>

#include "platform/Registry.h"

namespace vx {
namespace {

const char kKey[] = "Software\\Vexlo\\Browser";
const char kPlace[] = "Place";        // "x,y,w,h" of the window's inside, before it was maximised
const char kMaximised[] = "Maximised";  // "1" or "0"
const char kPanel[] = "ContentsWidth";

std::string Read(const char* name) {
  TRegistry reg;
  if (!reg.OpenKey(kKey, false)) return {};
  return reg.ReadString(name);
}

void Write(const char* name, const std::string& value) {
  TRegistry reg;
  if (reg.OpenKey(kKey, true)) reg.WriteString(name, value);
}

// "x,y,w,h" as written by RememberWindowPlace; an empty rectangle for
// anything else (the file is the user's to edit).
QRect ParsePlace(const std::string& text) {
  const QStringList parts = QString::fromStdString(text).split(',');
  if (parts.size() != 4) return {};
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = parts[i].trimmed().toInt(&ok);
    // x and y may be negative, as on a screen left of the primary one; only width and height must
    // lie in 1 to 100000.
    if (!ok || (i >= 2 && (v[i] <= 0 || v[i] > 100000))) return {};
  }
  return {v[0], v[1], v[2], v[3]};
}

// The screen that holds most of a rectangle (its centre), else the primary one.
QScreen* ScreenOf(const QRect& r) {
  if (!r.isEmpty())
    if (QScreen* s = QGuiApplication::screenAt(r.center())) return s;
  return QGuiApplication::primaryScreen();
}

}  // namespace

QRect FitInto(const QRect& wanted, const QRect& available) {
  if (wanted.isEmpty()) return available;
  QRect r(wanted.topLeft(), wanted.size().boundedTo(available.size()));
  // The size was cut first, so the upper bound is never below the lower one, as std::clamp
  // requires. QRect::right() is left + width - 1, hence the + 1: in 0..1919 a width of 800 may
  // start at 1120 at most.
  r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
  r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
  return r;
}

void PlaceWindow(QMainWindow& window) {
  const QRect remembered = ParsePlace(Read(kPlace));
  QScreen* screen = ScreenOf(remembered);
  if (!screen) return;  // no screen at all: nothing to fit
  const QRect available = screen->availableGeometry();
  window.setGeometry(FitInto(remembered, available));
  if (remembered.isEmpty() || Read(kMaximised) == "1") window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void RememberWindowPlace(const QMainWindow& window, const QString& panel) {
  const QRect r = window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
  if (!r.isEmpty())
    Write(kPlace, QString("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString());
  Write(kMaximised, window.isMaximized() ? "1" : "0");
  const auto* dock = window.findChild<QDockWidget*>(panel);
  // A hidden or floating panel leaves the width stored earlier as it is.
  if (dock && dock->isVisible() && !dock->isFloating()) Write(kPanel, std::to_string(dock->width()));
}

int RememberedPanelWidth(int fallback, int windowWidth) {
  bool ok = false;
  int width = QString::fromStdString(Read(kPanel)).toInt(&ok);
  if (!ok || width <= 0) width = fallback;
  // The cap never drops below the fallback: with a fallback of 300, a remembered 700 becomes 500
  // in a window of 1000, but 300 in one of 500.
  return std::min(width, std::max(fallback, windowWidth / 2));
}

}  // namespace vx
