// TMyPanel: a scroll box without scroll bars, the base of the player panel
// and of the tool palette. It has a colour and a border, and lays out the
// children that ask for it: top-aligned children are stacked from the top
// at full width, a client-aligned child fills the rest.
//
// Children are made children of the panel itself (new QToolButton(panel));
// they sit above the scroll area's viewport, which shows the panel's colour.
#pragma once
#include <QFont>
#include <QScrollArea>

#include "platform/Canvas.h"

namespace vx {

enum class TAlign { None, Top, Client };

class TMyPanel : public QScrollArea {
  Q_OBJECT
 public:
  explicit TMyPanel(QWidget* owner = nullptr);

  TColor Color() const { return FColor; }
  void SetColor(TColor c);

  // Border style: single (a one-pixel frame) or none.
  void SetBorder(bool single);
  bool HasBorder() const;

  // Alignment of a child inside its parent panel. Setting it lays the
  // parent's children out again when the parent is a TMyPanel.
  static void SetAlign(QWidget* child, TAlign align);
  static TAlign AlignOf(const QWidget* child);

  // Lays the aligned children out in the panel's client area.
  void Realign();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  TColor FColor = 0;
};

// Helpers for the shared widgets.
// Gives a widget a background colour (filled behind its children).
void SetWidgetColor(QWidget* w, TColor c);
// Sets the colour of a widget's text.
void SetTextColor(QWidget* w, TColor c);
// A font of the design: a negative height is the character height in pixels.
QFont DesignFont(const char* name, int height, bool bold = false);
// Makes the pictures of the shared widgets (":/common/...") available.
void InitCommonResources();

}  // namespace vx
