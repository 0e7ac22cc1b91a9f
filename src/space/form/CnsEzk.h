// TfmCnsEzk: the frameworks exercise form ("Каркасы"). The scene is a set of
// rods (cylinders) on a 3D board that leaves the mouse to the form: a left
// click on a ghost rod (transparent, faint) makes it solid and offers new
// ghosts at its two ends, a right click on a solid rod removes it (a template
// rod turns back into a ghost) and rebuilds the ghosts. The first six bodies
// are the template rods, whose directions are the directions in which ghosts
// are offered. The right button turns the scene, the left one moves it; the
// palette zooms while + or - is held; the status line starts a
// demonstration. A sample (".sample", shown in pnSample) or an answer
// (".answer", kept hidden) travels with the work. With an answer the form
// grades the pupil's framework against it (space/model/FrameCheck.h).
//
// Files: CnsEzk.cpp (components, files, zoom, keys), CnsEzkRods.cpp (rods,
// ghosts and the mouse).
#pragma once
#include <string>
#include <vector>

#include "common/widgets/Cns.h"
#include "common/widgets/MyToolBar.h"
#include "space/board/BulSpa.h"

class QFrame;
class QLabel;
class QTimer;
class QToolButton;

namespace vx::space {

class TfmCnsEzk : public vx::TfmCns {
  Q_OBJECT
 public:
  // The radius of new rods after each load.
  static constexpr double kRodRadius = 4.86203336715698;
  // New rods: red 255, green 255, blue 128.
  static constexpr uint32_t kRodColor = 0x80FFFF;
  static constexpr int kTemplates = 6;

  explicit TfmCnsEzk(QWidget* owner = nullptr);
  ~TfmCnsEzk() override;

  void ClearBoard() override;
  // Reads the scene (errors reach the player) and its ".sample" companion,
  // else its ".answer" companion. A scene without six template cylinders is
  // loaded, offers ghosts only along the templates it has and says so in the
  // status line. A companion that cannot be read counts as missing.
  void LoadFile(const std::string& path) override;
  // Writes the scene and, beside it, the sample or the answer.
  void SaveFile(const std::string& path) override;
  // With an answer (SampleMode 2): 1 when the pupil's solid rods are the
  // answer's, else 2, with the verdict; without one 0. Work loaded without
  // a companion takes the exercise's answer (CnsFile + ".answer") first.
  std::uint8_t Check() override;

  // Components.
  TBulSpa* Space = nullptr;           // Tag 1: the mouse goes to the form
  vx::TMyToolBar* pnSample = nullptr;  // "Образец"
  TBulSpa* SpaceSample = nullptr;     // Tag 0: the hand tool turns and moves the sample
  vx::TMyToolBar* pnTools = nullptr;  // "Меню:"
  vx::TToolColumn* ToolBar1 = nullptr;
  QToolButton* btPlus = nullptr;   // tag 1
  QToolButton* btMinus = nullptr;  // tag 0
  QToolButton* btHelp = nullptr;
  QFrame* pnStatus = nullptr;
  QLabel* lbStatus = nullptr;  // the status line's text
  QFrame* Bevel1 = nullptr;
  QLabel* pnPlay = nullptr;    // starts the demonstration
  QTimer* Timer = nullptr;     // 50 ms while + or - is held
  int TimerTag = 0;            // 1 zoom in, 0 zoom out

  // Fields.
  int LastX = 0, LastY = 0;
  int CurX = 0, CurY = 0;
  int HitIndex = 60000;
  double RodRadius = kRodRadius;
  uint8_t SampleMode = 0;  // 0 none, 1 a sample is shown, 2 an answer is held
  std::string DamagedCompanion;  // the companion that could not be read; "" when none
  // How many of the first bodies are templates (6, or fewer in a scene that
  // has fewer bodies); those of them that are cylinders give the directions.
  int TemplateCount = 0;

  // The status line's fixed text, and the message for a scene without its
  // six template rods.
  static std::string StatusText();
  static std::string NoTemplatesText();

  // A rod from a to b of radius RodRadius; a solid one offers ghosts at its
  // ends. Returns the rod (none when the scene is full).
  TCilinder* AddRod(bool ghost, TPoint3D a, TPoint3D b);
  // A ghost from q along each template rod, unless it duplicates a rod.
  void OfferGhosts(TPoint3D q);
  // Whether some other cylinder of the scene has the same two ends as the rod
  // (either way round).
  bool Duplicates(const TCilinder& rod) const;
  // Removes every ghost past the templates and offers ghosts at both ends of
  // every solid rod again.
  void RebuildGhosts();

  // Handlers.
  void SpaceMouseDown(Qt::MouseButton button, int x, int y);
  void SpaceMouseMove(Qt::MouseButtons buttons, int x, int y);
  void btPlusMouseDown(QToolButton* sender);
  void btPlusMouseUp();
  void TimerTimer();
  void btHelpClick();
  void pnPlayClick();

 protected:
  bool FormKeyDown(QKeyEvent* e) override;
  void FormResize() override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void CreateStatusLine();
  // One zoom step in (tag 1) or out, with RodRadius.
  void ZoomStep(int tag);
  // The whole framework zoomed by a factor (> 1 in): the buttons, Ctrl+wheel, a pinch.
  void ZoomBy(double factor);
  // Reads a companion of the exercise into SpaceSample; one that cannot be
  // read leaves it empty, is named in the status line and becomes
  // DamagedCompanion.
  bool LoadCompanion(const std::string& path);  // false when missing or damaged
  // The companion's extension for SampleMode 1 or 2.
  const char* CompanionExt() const { return SampleMode == 1 ? ".sample" : ".answer"; }
  std::vector<const TCilinder*> Templates() const;

  int FLastWidth = 0;  // pnSample keeps its distance to the right edge
};

}  // namespace vx::space
