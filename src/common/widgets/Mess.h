// TffMess: the friendly message popup (a character on the left, a centred
// text on the right, light yellow squared paper), and ShowMess, which shows
// it inside a form or, without an owner, as a modal dialog.
#pragma once
#include <QDialog>

#include <cstdint>
#include <string>

#include "platform/Canvas.h"

class QLabel;

namespace vx {

class TffMess : public QDialog {
  Q_OBJECT
 public:
  // With an owner the popup is a child window of it (a tool-window strip
  // with the caption on top); without one it is a dialog of its own.
  explicit TffMess(QWidget* owner = nullptr);

  TColor Color() const { return FColor; }
  void SetColor(TColor c);
  void SetCaption(const std::string& caption);  // code page
  std::string Caption() const;

  // The client area (below the caption strip of a child popup): 474 x 157.
  QRect ClientRect() const;

  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;

  // Handlers.
  void FormClick();

 protected:
  void paintEvent(QPaintEvent* e) override;  // FormPaint
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormPaint();
  bool IsChild() const;
  TColor FColor = 0;
  QLabel* FTitle = nullptr;  // the caption strip of a child popup
};

// Kinds of message.
enum : std::uint8_t { mkPlain = 0, mkSuccess = 1, mkFailure = 2, mkFile = 3 };

// Shows a message. Owner given: the owner's earlier popups are destroyed,
// the new one is centred on the owner and shown without waiting; it lives
// until the next ShowMess for that owner or the owner's end (a click hides
// it). No owner: a modal dialog centred on the screen, destroyed when closed.
// Kind 3: text names a file whose first line becomes the caption and the
// rest the message (EInOutError when it cannot be read, before anything is
// shown). color 0 keeps the light yellow. Returns the popup of an owner,
// nullptr for the modal one.
TffMess* ShowMess(QWidget* owner, std::uint8_t kind, const std::string& text, TColor color);

}  // namespace vx
