// A button of the geometry form's palette: it carries the tool code it
// selects (Tag) and its picture number, tells the form of the mouse press
// and release (the group buttons open their menu after a long press), and
// draws the small menu mark in its lower right corner when it has a menu.
// The form decides which tool button is down: a click does not toggle it.
#pragma once
#include <QImage>
#include <QToolButton>

class QMenu;

namespace vx::geo {

class TGeoToolButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TGeoToolButton(QWidget* parent = nullptr);

  int Tag = -1;         // the tool code; -1 for the buttons that are no tool
  int ImageIndex = -1;  // number in the form's image list
  // Set by the form for the check buttons it keeps down itself; the others
  // (the values button) toggle as usual.
  bool KeptByForm = false;
  QMenu* GroupMenu = nullptr;  // the tool menu of a group button
  int GroupIndex = -1;         // its number for TimerMenu
  QImage Mark;                 // drawn when the button has a menu (imMenu)

 signals:
  void MouseDown(vx::geo::TGeoToolButton* sender);
  void MouseUp(vx::geo::TGeoToolButton* sender);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void nextCheckState() override;
};

}  // namespace vx::geo
