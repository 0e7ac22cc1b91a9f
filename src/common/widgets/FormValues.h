// TfmValues: the small "Калькулятор" tool window that the geometry form
// fills with its values. Closing it releases the tool button that opened it.
#pragma once
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

namespace vx {

class TfmValues : public QWidget {
  Q_OBJECT
 public:
  explicit TfmValues(QWidget* owner = nullptr);

  // The tool button that opened the window (or none), set by the form.
  QPointer<QAbstractButton> OwnerButton;

  // Handler: the pressed state of OwnerButton is cleared.
  void FormClose();

 protected:
  void closeEvent(QCloseEvent* e) override;
};

}  // namespace vx
