// TMyToolBar: the floating tool palette of the exercise forms. A dark title
// strip on top (TitlePanel) that the pupil drags to move the palette and
// double-clicks to fold it to its title and back; the rest (Surface) shows
// the palette's colour. Forms put their tool buttons on the palette itself,
// below the title: new QToolButton(palette).
#pragma once
#include <QIcon>
#include <QImage>
#include <QString>
#include <QWidget>

#include <string>

#include "common/widgets/MyPanel.h"

class QLabel;
class QTimer;
class QToolButton;

namespace vx {

// Fills its whole rectangle with its palette's window colour before its
// children are drawn: the surface of a palette and the forms' button bars
// on it (ToolBar1CustomDraw).
class TFilledPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A tool button's icon: the picture as it is.
QIcon IconOf(const QImage& img);

class TMyToolBar : public TMyPanel {
  Q_OBJECT
 public:
  explicit TMyToolBar(QWidget* owner = nullptr);
  ~TMyToolBar() override;

  // The title text (code page), shown in TitlePanel.
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return FCaption; }

  QTimer* DragTimer = nullptr;  // 10 ms, runs only while the title is held
  QLabel* TitlePanel = nullptr;
  QWidget* Surface = nullptr;
  int GrabX = 0;  // pointer position inside the title when the drag began
  int GrabY = 0;
  // The unfolded height, remembered at the first fold (0 before).
  int Tag = 0;
  bool Folded = false;

  // Handlers.
  void TitlePanelMouseDown(int x, int y);
  void TitlePanelMouseUp();
  void TitlePanelDblClick();
  void DragTimerTimer();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  // The pointer's position on the screen (a test may stand in for it).
  virtual QPoint PointerPos() const;

 private:
  std::string FCaption;
};

// A column of tool buttons on a palette (a form's ToolBar1): it fills its
// rectangle with its colour before the buttons are drawn, and stacks its
// buttons from the top, centred.
class TToolColumn : public TFilledPanel {
  Q_OBJECT
 public:
  explicit TToolColumn(QWidget* owner, TColor colour);
  // A flat 39 x 38 button with a 32 x 32 picture and a hint, at the bottom of
  // the column; it never takes the keyboard.
  QToolButton* AddButton(const QImage& picture, const QString& hint);
};

// A form's tool palette: the title "Меню:" in white 13-pixel Tahoma, silver,
// at `geometry`, with a TToolColumn filling it below the title (returned in
// column).
TMyToolBar* CreateToolPalette(QWidget* owner, QRect geometry, TToolColumn** column);

// The picture of a palette's colour button (a fill or brush button) made from
// its template: every pure red pixel (colour value 0x0000FF) takes `colour`,
// every silver one (0xC0C0C0) becomes transparent, the rest stays.
QImage ColourTemplatePicture(const QImage& templ, TColor colour);

}  // namespace vx
