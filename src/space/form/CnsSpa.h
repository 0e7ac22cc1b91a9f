// TfmCnsSpa: the stereometry exercise form ("Пространство"). One 3D board
// (Space) fills the form above the status bar; the palette pnTools holds the
// six grouped mode buttons (solid, hand, zoom in, zoom out, eraser, fill),
// the colour and the help buttons; holding btFig for 100 ms opens the menu
// of solids, and pyramids and prisms ask for their side count. pnInfo shows
// the current body's name and up to three sizes on sliders, each named with
// its value, which resize the body. The exercise and the pupil's work are scene files. With a
// criteria companion NAME.spa.2 the form grades the bodies against it
// (space/model/SolidCriteria.h).
//
// Files: CnsSpa.cpp (components, files, tools, menu, keys), CnsSpaSizes.cpp
// (pnInfo: showing and setting the sizes).
#pragma once
#include <QImage>

#include <string>
#include <vector>

#include "common/widgets/Cns.h"
#include "common/widgets/MyToolBar.h"
#include "space/board/BulSpa.h"

class QAction;
class QActionGroup;
class QButtonGroup;
class QColorDialog;
class QLabel;
class QMenu;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;

namespace vx::space {

class TfmCnsSpa : public vx::TfmCns {
  Q_OBJECT
 public:
  explicit TfmCnsSpa(QWidget* owner = nullptr);
  ~TfmCnsSpa() override;

  void ClearBoard() override;
  // Reads the scene (errors reach the player), makes its first body current,
  // shows its sizes and selects the hand tool.
  void LoadFile(const std::string& path) override;
  void SaveFile(const std::string& path) override;
  // With the exercise's criteria companion (CnsFile + ".2"): 1 when a
  // distinct body meets each of its lines, else 2, with the verdict; without
  // one 0. A companion that does not read raises EInOutError (nothing shown).
  std::uint8_t Check() override;
  // The base's Off, then the tools, the sliders and the status bar hide.
  void Off() override;

  // Components.
  TBulSpa* Space = nullptr;
  vx::TMyToolBar* pnTools = nullptr;  // "Меню:"
  vx::TToolColumn* ToolBar1 = nullptr;
  QToolButton* btFig = nullptr;      // tag: the last solid chosen (1 at start)
  QToolButton* btHand = nullptr;     // 0
  QToolButton* btPlus = nullptr;     // 231
  QToolButton* btMinus = nullptr;    // 232
  QToolButton* btDel = nullptr;      // 255
  QToolButton* btFill = nullptr;     // 230
  QToolButton* btColorDialog = nullptr;
  QToolButton* btHelp = nullptr;
  QButtonGroup* ModeButtons = nullptr;  // the six grouped buttons
  vx::TMyToolBar* pnInfo = nullptr;     // title: the current body's name
  QSlider* Tr1 = nullptr;
  QSlider* Tr2 = nullptr;
  QSlider* Tr3 = nullptr;
  QLabel* TrLabels[3] = {};  // above each slider: its size's name and value
  QSpinBox* TrEdits[3] = {};  // in each label, at its right: the value to type in
  // The kind of body the sliders act on (the sliders' Tag); 0 for none.
  int TrTag = 0;
  QWidget* stBar = nullptr;  // three panels; the board writes into the last
  QLabel* stBarPanels[3] = {};
  QColorDialog* ColorD = nullptr;
  QMenu* PopupMenu1 = nullptr;  // the menu of solids
  QActionGroup* MenuGroup = nullptr;
  QAction* N1 = nullptr;  // "Куб" ... N8 "Шар", tags 1 to 8
  QAction* N2 = nullptr;
  QAction* N3 = nullptr;
  QAction* N4 = nullptr;
  QAction* N5 = nullptr;
  QAction* N6 = nullptr;
  QAction* N7 = nullptr;
  QAction* N8 = nullptr;
  QTimer* TimerMenu = nullptr;  // 100 ms while btFig is held
  QImage imColor;               // the fill button's template
  QLabel* imMenu = nullptr;     // the menu mark on btFig
  std::vector<QImage> Buttons;  // the pictures by number (SpaceIcons.h)

  // Handlers.
  void btHandClick(QToolButton* sender);
  void btFigMouseDown();
  void btFigMouseUp();
  void TimerMenuTimer();
  void N1Click(QAction* item);
  void btColorDialogClick();
  void btHelpClick();
  // Shows the current body's sizes on the sliders (after every press on the
  // board and every release away from the press point).
  void SpaceMouseDown();
  void Tr1Change();
  void Tr2Change();
  void Tr3Change();
  // The fill button's picture in the paint colour.
  void RefreshFillButton();

 protected:
  bool FormKeyDown(QKeyEvent* e) override;
  void FormResize() override;
  void changeEvent(QEvent* e) override;
  // The side-count dialog ("Введи число сторон в основании: "); true, with
  // the text, when the pupil confirms it. Texts in the code page.
  virtual bool AskSideCount(const std::string& caption, const std::string& current, std::string& answer);
  // The colour dialog; true, with the colour, when the pupil confirms it.
  virtual bool ExecuteColorDialog(TColor& colour);

 private:
  QToolButton* AddButton(int picture, const char* hintUtf8, int tag);
  void CreateInfo();
  void CreateStatusBar();
  // Sets the size of the given rank (0, 1, 2) of the current body to the
  // slider's position, then redraws.
  void SliderChanged(int rank, const QSlider* slider);
  void ShowSizeLabel(int rank);
};

}  // namespace vx::space
