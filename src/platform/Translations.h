// Qt's own Russian texts: the buttons of standard dialogs ("OK", "Cancel"),
// the colour, font and file dialogs, the context menus of text fields. Every
// place of ours that makes a QApplication (the host program, the control's
// start-up in a page) installs them, so nothing the pupil meets is English.
#pragma once

namespace vx {

// Loads Qt's Russian catalogues from Qt's translations folder into the
// running application, once per process (later calls do nothing). False when
// there is no application yet or the catalogues are not installed (Debian:
// qt6-translations-l10n); the interface then keeps Qt's English texts.
bool InstallQtRussian();

}  // namespace vx
