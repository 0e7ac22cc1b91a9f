// TfmCnsGeo: the plane-geometry exercise form ("Плоскость", type "geo").
// The pupil's board Geo fills the form above the status bar pnStatus; the
// floating palette pnTools holds the tool buttons, six of which open a menu
// of related tools after a long press (TimerMenu); the values window lists
// the construction's formulas with their values; the hidden board GeoCheck
// takes the reference constructions of the check and shows the answer.
//
// Files, by concern:
//   CnsGeo.cpp         the components, the player's operations, keys, undo
//   CnsGeoPalette.cpp  tool buttons, tool menus, the options menu, Edit1
//   CnsGeoValues.cpp   the values window: ListFrm and pnAdd
//   CnsGeoCheck.cpp    checking, the answer view and the sound after a check
//   CnsGeoIcons.*      the pictures; CnsGeoToolButton.* a palette button
#pragma once
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/Cns.h"
#include "common/widgets/FormValues.h"
#include "common/widgets/MyToolBar.h"
#include "geometry/board/BulGeo.h"
#include "geometry/form/CnsGeoToolButton.h"
#include "platform/Sound.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTimer;

namespace vx {
class TFormula;
}

namespace vx::geo {

class TfmCnsGeo : public vx::TfmCns {
  Q_OBJECT
 public:
  explicit TfmCnsGeo(QWidget* owner = nullptr);
  ~TfmCnsGeo() override;

  // --- the player's operations ---
  // Reads the construction; the construction tools that the exercise
  // switches off ("Disabled:") are disabled in mnCons and on btCons (and
  // their shortcut); the grid item and the formulas follow the file. An
  // unreadable file raises the reader's error (what was read stays shown).
  void LoadFile(const std::string& path) override;
  void SaveFile(const std::string& path) override;
  // Grades the construction against the exercise's companions (GeoCheck.h)
  // and shows the verdict in pnResult: 0 nothing to check, 1 right, 2 errors.
  std::uint8_t Check() override;
  // The base part, then the palette and the status bar are hidden.
  void Off() override;
  // The whole object list, the exercise's own objects included.
  bool UnDo() override;
  bool ReDo() override;
  void GoDo(int n) override;
  // Not 0: the answer (".1", else ".3", else ".5") in place of the pupil's
  // board; nothing when there is none. 0: the pupil's board again.
  void SetShowed(std::uint8_t value) override;
  bool HasSolution() const override { return !SolutionFile().empty(); }
  // The hint's objects (those of the hint file after the exercise's own) are
  // added to the pupil's board as one step: his objects stay, undo takes the
  // hint's back (and redo brings them again), and saving keeps them as any
  // other step.
  void ShowPrompt(const std::string& path) override;

  // --- own operations ---
  // The answer SetShowed shows: the first of ".1", ".3", ".5" beside the
  // exercise that exists; "" when none does.
  std::string SolutionFile() const;
  // Loads the answer into GeoCheck, built on the pupil's given points, with
  // Geo's view.
  void ShowAnswer(const std::string& file);
  // Fills ListFrm with Geo's formulas and sizes the values window to them;
  // the window shows (and btValues is down) exactly when there are some.
  void UpdateFormulaList();
  // The values of the formula's names on Geo (GeoCheck.h FormulaValue).
  bool FormulaValue(vx::TFormula& formula, std::string& missing) const;
  // The text after " = " for a formula in the list: degrees without
  // decimals when its tolerance is "°", else two decimals and the
  // tolerance; "?" when a name is missing or the value cannot be computed.
  std::string ValueText(vx::TFormula& formula) const;
  // The brush button's picture recoloured with `colour` (image 26).
  void SetBrushColour(TColor colour);
  // The current tool of the palette's group buttons.
  TGeoToolButton* GroupButton(int groupIndex) const;

  // Whether the sound after a check is played (a tool that grades without
  // a window keeps quiet).
  bool PlaySounds = true;
  bool AnswerShown() const { return FAnswerShown; }

  // --- components ---
  TBulGeo* Geo = nullptr;
  TBulGeo* GeoCheck = nullptr;
  QImage imColor;  // the brush button's picture, colour area pure red
  QImage imMenu;   // the mark of the buttons with a menu
  std::vector<QImage> Buttons;  // the image list by number
  vx::TMyToolBar* pnTools = nullptr;  // "Меню:"
  QWidget* ToolBar1 = nullptr;
  TGeoToolButton* btNew = nullptr;
  TGeoToolButton* btHand = nullptr;
  TGeoToolButton* btUndo = nullptr;
  TGeoToolButton* btRedo = nullptr;
  TGeoToolButton* btPoint = nullptr;
  TGeoToolButton* btLine = nullptr;
  TGeoToolButton* btCircle = nullptr;
  TGeoToolButton* btCons = nullptr;
  TGeoToolButton* btDel = nullptr;
  TGeoToolButton* btSel = nullptr;
  TGeoToolButton* btBrush = nullptr;
  TGeoToolButton* btPen = nullptr;
  TGeoToolButton* btMorph = nullptr;
  TGeoToolButton* btMes = nullptr;
  TGeoToolButton* btScale = nullptr;
  TGeoToolButton* btOptions = nullptr;
  TGeoToolButton* btValues = nullptr;
  TGeoToolButton* btHelp = nullptr;
  vx::TSoundPlayer MP;  // plays the sound after a check
  QWidget* pnStatus = nullptr;
  QWidget* stBar = nullptr;
  std::array<QLabel*, 3> stBarPanels{};  // 0: the label of Edit1; 2: the tool hint
  QLineEdit* Edit1 = nullptr;
  QListWidget* ListFrm = nullptr;
  QLabel* pnAdd = nullptr;  // "Добавить ..."
  vx::TfmValues* ValuesWindow = nullptr;
  QMenu* mnScale = nullptr;
  QMenu* mnLine = nullptr;
  QMenu* mnCircle = nullptr;
  QMenu* mnCons = nullptr;
  QMenu* mnMes = nullptr;
  QMenu* mnMorph = nullptr;
  QMenu* mnOptions = nullptr;
  QAction* MenuItem16 = nullptr;  // "Цвет линии"
  QAction* N20 = nullptr;         // "Цвет заливки"
  QAction* MenuItem17 = nullptr;  // "Толщина линии"
  QAction* N14 = nullptr;         // "Шрифт"
  QAction* N15 = nullptr;         // "Сетка"
  QTimer* TimerMenu = nullptr;
  int TimerMenuTag = -1;  // the group whose menu the timer opens

  // --- dialogs, replaceable (tests) ---
  // Colour dialog from `current`; true with the chosen colour on OK.
  std::function<bool(TColor current, TColor& chosen)> AskColour;
  // Input box "Ввод" / "Введите толщину линии:" pre-filled with `current`.
  std::function<bool(int current, std::string& answer)> AskLineWidth;
  // Font dialog starting from `font`; true with the chosen font on OK.
  std::function<bool(TFont& font)> AskFont;
  // The author's save dialog; true with the chosen file.
  std::function<bool(std::string& fileName)> AskSaveFile;
  // The formula editor on `formula` with `letters` on its letter bar; true
  // when the pupil confirmed, `formula` then holds the edited markup.
  std::function<bool(vx::TFormula& formula, const std::vector<std::string>& letters)> EditFormula;

  // --- handlers ---
  void btHandClick(TGeoToolButton* sender);
  void Edit1Change();
  void GroupButtonMouseDown(TGeoToolButton* sender);  // btLineMouseDown and its kin
  void btLineMouseUp();
  void TimerMenuTimer();
  // The items of the six tool menus.
  void mnMash1Click(QAction* item);    // mnScale
  void mnFig1Click(QAction* item);     // mnLine
  void MenuItem21Click(QAction* item); // mnCircle
  void mnFig12Click(QAction* item);    // mnCons
  void mnMes1Click(QAction* item);     // mnMes
  void mnMorph1Click(QAction* item);   // mnMorph
  void btOptionsClick();
  void btNewClick();
  void btUndoClick();
  void btRedoClick();
  void btValuesClick();
  void btHelpClick();
  void GeoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
  void GeoMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
  void MenuItem16Click();  // line colour
  void N20Click();         // fill colour
  void MenuItem17Click();  // line width
  void N14Click();         // font
  void N15Click();         // grid
  void ListFrmClick(int index);
  void pnAddClick();

 protected:
  bool FormKeyDown(QKeyEvent* e) override;
  void FormResize() override;
  // The verdict goes, and the board takes the keyboard back (the page's
  // button that checked had it).
  void pnResultClick() override;
  void changeEvent(QEvent* e) override;

 private:
  // CnsGeo.cpp
  void FormCreate();
  void CreateStatusBar();
  void LayOutBoards();
  // CnsGeoPalette.cpp
  void CreatePalette();
  void CreateToolMenus();
  void CreateOptionsMenu();
  TGeoToolButton* AddButton(int image, const char* hintUtf8, int tag);
  QMenu* AddToolMenu(TGeoToolButton* button, int group, std::initializer_list<std::pair<const char*, int>> items);
  void ToolMenuItemClick(TGeoToolButton* button, QAction* item);
  void PopUpAtTopRight(QMenu* menu, QWidget* button);
  // The tool of a shortcut: the button's click unless the button is disabled.
  void ShortcutTool(TGeoToolButton* button);
  void EnableConstructions();
  // CnsGeoValues.cpp
  void CreateValuesWindow();
  std::vector<std::string> PointLetters() const;
  void RepaintValues();

  // The hint's step: the objects it added to the pupil's board, from
  // FHintFrom to FHintTo, while no object has been added since (the board's
  // AppendCount stays FHintAppends); undo and redo take and bring them as
  // one step.
  bool FHasHint = false;
  std::size_t FHintFrom = 0, FHintTo = 0;
  std::uint64_t FHintAppends = 0;
  // Whether the hint is the board's last step (to undo) or its next one (to
  // redo), a drag coming first.
  bool HintToUndo() const;
  bool HintToRedo() const;
  // Moves the hint's objects to the redo stack or back, and redraws.
  void MoveHint(bool back);
  // The construction changed: a verdict or message shown over it no longer
  // holds.
  void ConstructionChanged();
  std::size_t FObjectsAtPress = 0;
  // The pupil's drags, undone and redone among the board's steps.
  TMoveHistory FMoves;

  bool FAnswerShown = false;
  std::string FAnswerFile;
  std::vector<TGeoToolButton*> FToolButtons;  // the buttons that select a tool
};

}  // namespace vx::geo
