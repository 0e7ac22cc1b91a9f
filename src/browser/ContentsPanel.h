// The course browser's contents panel: a dock at the window's left holding
// the course's tree (sections, topics, pages). Titles are in the system's
// font, at least as large as the system's usual size, and wrap at the
// panel's width, so a long page title is read whole; the panel's edge
// widens it, and it keeps the width the pupil gave it (WindowPlace.h).
#pragma once
#include <QTreeWidget>

class QDockWidget;
class QMainWindow;

namespace vx {

// A tree whose rows grow to hold their wrapped titles, laid out again
// whenever its width changes.
class TContentsTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TContentsTree(QWidget* parent = nullptr);
  // The width the panel opens with.
  void SetPreferredWidth(int width) { FPreferredWidth = width; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  int FPreferredWidth = 0;
};

// The panel's object name (RememberWindowPlace keeps its width).
inline constexpr char kContentsPanelName[] = "contents";

// Makes the panel and its tree, docked at the window's left at the width
// remembered; returns the tree.
TContentsTree* BuildContentsPanel(QMainWindow& window);

}  // namespace vx
