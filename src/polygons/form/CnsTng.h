// TfmCnsTng: the polygons exercise form ("Многоугольники"). The pupil's board
// Tng fills the form; the palette pnTools switches between the hand and fill
// mode, zooms while + or - is held (Timer1), and opens the colour and texture
// menu PMTextures; when the exercise has a ".sample" companion, pnSample
// shows it on a second board that cannot be clicked. With a criteria
// companion NAME.tng.2 the form grades the pieces against the sample
// (polygons/model/TngCheck.h); it has no undo, redo, steps or solution display.
#pragma once
#include <QImage>

#include <string>
#include <vector>

#include "common/widgets/Cns.h"
#include "common/widgets/MyToolBar.h"
#include "polygons/board/BulTng.h"

class QAction;
class QColorDialog;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace vx::tng {

class TfmCnsTng : public vx::TfmCns {
  Q_OBJECT
 public:
  explicit TfmCnsTng(QWidget* owner = nullptr);
  ~TfmCnsTng() override;

  void ClearBoard() override;
  // Reads the exercise (or the pupil's work) and its ".sample" companion.
  // A missing or unreadable exercise raises EInOutError; a sample that is
  // missing or unreadable only hides pnSample (and is never written over).
  void LoadFile(const std::string& path) override;
  void SaveFile(const std::string& path) override;
  // With the exercise's criteria companion (CnsFile + ".2"): 1 when the
  // pieces make (or cover) the sample's figure, else 2, with the verdict;
  // without one 0. A companion that does not read, or no sample to compare
  // with, raises EInOutError before anything is shown.
  std::uint8_t Check() override;

  bool HasSample = false;

  // Components.
  TBulTng* Tng = nullptr;             // the pupil's board, fills the form
  QLabel* imColor = nullptr;          // hidden template of the fill button's icon
  vx::TMyToolBar* pnTools = nullptr;  // "Меню:"
  vx::TToolColumn* ToolBar1 = nullptr;
  QToolButton* btHand = nullptr;
  QToolButton* btPlus = nullptr;      // tag 1
  QToolButton* btMinus = nullptr;     // tag 0
  QToolButton* btMosaic = nullptr;    // hidden
  QToolButton* btFill = nullptr;
  QToolButton* btColorDialog = nullptr;
  QToolButton* btHelp = nullptr;
  vx::TMyToolBar* pnSample = nullptr;
  TBulTng* TngSample = nullptr;       // shows the sample; disabled
  QColorDialog* ColorDialog1 = nullptr;
  QMenu* PMTextures = nullptr;
  QAction* N1 = nullptr;   // "Цвет"
  QAction* N11 = nullptr;  // "Дуб"
  QAction* N21 = nullptr;  // "Орех"
  QAction* N31 = nullptr;  // "Ясень"
  QAction* N41 = nullptr;  // "Пузырьки"
  QAction* N51 = nullptr;  // "Линии"
  QTimer* Timer1 = nullptr;  // 50 ms zoom step while + or - is held
  int Timer1Tag = 0;         // 1 zoom in, 0 zoom out
  std::vector<QImage> Buttons;  // the icons by number (TngResources.h)

  // Handlers.
  void btHandClick();
  void btFillClick();
  void btColorDialogClick();
  void btMosaicClick();
  void btHelpClick();
  void N1Click(QAction* sender);
  void btPlusMouseDown(QToolButton* sender);
  void btPlusMouseUp();
  void Timer1Timer();

 protected:
  bool FormKeyDown(QKeyEvent* e) override;
  void FormResize() override;
  // Shows ColorDialog1; true, with the colour, when the pupil confirms it.
  virtual bool ExecuteColorDialog(TColor& color);
  void changeEvent(QEvent* e) override;

 private:
  QToolButton* AddButton(int icon, const char* hintUtf8);
  int FLastWidth = 0;  // pnSample keeps its distance to the right edge
};

}  // namespace vx::tng
