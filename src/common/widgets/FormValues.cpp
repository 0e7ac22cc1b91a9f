/*
 * Builds the calculator window and, on a close event, unchecks the button that opened it before Qt
 * handles the close.
 */
#include "common/widgets/FormValues.h"

#include <QCloseEvent>

#include "common/widgets/MyPanel.h"

namespace vx {

TfmValues::TfmValues(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setWindowTitle(QString::fromUtf8("Калькулятор"));
  resize(153, 219);
  setFont(DesignFont("MS Sans Serif", -13));
  setBackgroundRole(QPalette::Button);  // the standard button face
  setAutoFillBackground(true);
}

void TfmValues::FormClose() {
  // A QPointer turns null when its button is destroyed, so a late close does nothing here.
  if (OwnerButton) OwnerButton->setChecked(false);
}

void TfmValues::closeEvent(QCloseEvent* e) {
  FormClose();
  QWidget::closeEvent(e);
}

}  // namespace vx
