// A key press as the window system delivers it: to the focused widget, or to
// the form when nothing has the focus.
#pragma once
#include <QApplication>
#include <QKeyEvent>

inline void SendKey(QWidget* form, int key, Qt::KeyboardModifiers mods) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
  QKeyEvent e(QEvent::KeyPress, key, mods);
  QCoreApplication::sendEvent(target, &e);
}
