// TGeoAuthorPanel: the «Автор» panel beside a geometry form that shows the
// exercise itself (not a pupil's copy), for the course author who makes the
// exercise and its criteria on the board instead of writing files by hand:
//   - saves the construction on the board as the exercise, as its flags
//     (".1"), its hint shown by «Подсказка» (".prompt"), its model answer
//     (".6") or its reference (".3");
//   - edits the ".2" formulas in a list that shows each formula's value on
//     the current board as the board changes, or what keeps it from having
//     one («нет точки X»);
//   - «Проверить как ученик»: grades the current board with the exercise's
//     saved criteria, as the pupil's Проверить does, on a copy of the board
//     (a model answer or flags the check applies do not replace the
//     author's drawing), and shows the verdict;
//   - «Сохранить как пример»: writes the board and the code it got as a
//     course test beside the exercise (PAGE.files/tests/NAME.geo with
//     NAME.expect), which `vexlo test-course` runs from then on.
// Files that exist are written over only where the author asked for that
// file (the exercise, a companion, the formulas); an example never
// replaces another. Texts of the panel are Russian.
#pragma once
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vx::geo {

class TfmCnsGeo;

class TGeoAuthorPanel : public QWidget {
  Q_OBJECT
 public:
  // The form must have its CnsFile (the exercise file) set.
  explicit TGeoAuthorPanel(TfmCnsGeo& form, QWidget* parent = nullptr);

  // What the board can be saved as, and the file of each.
  enum class TTarget { Exercise, Flags, Prompt, Solution, Reference };
  std::string TargetFile(TTarget target) const;
  // Saves the board; the status line says where, or why not. False on failure.
  bool SaveAs(TTarget target);

  // The ".2" formulas: read from the file into the list (an empty list when
  // there is none), written from the list (the file goes when the list is
  // empty). A formula that does not read keeps the list from being saved.
  void LoadCriteria();
  bool SaveCriteria();
  // The formula texts of the list (code page), blank rows left out.
  std::vector<std::string> Criteria() const;
  // Puts a row with the text (code page) at the end of the list.
  void AddCriterion(const std::string& text);
  // Each row's value on the board now (the column beside the formula).
  void RefreshValues();
  QString ValueText(int row) const;

  // Grades the current board with the saved criteria; the verdict goes into
  // lbVerdict and onto the form. Returns 0, 1 or 2, or -1 when the criteria
  // cannot grade (the reason is shown).
  int CheckAsPupil();
  const std::string& LastVerdict() const { return FLastVerdict; }  // UTF-8

  // Writes the board as the course test NAME (a plain name: letters,
  // digits, "-", "_"), with the code and verdict the check gives it. False,
  // writing nothing, for a bad or taken name or criteria that cannot grade.
  bool SaveExample(const std::string& nameUtf8);
  // The first free name "пример-N" in the tests folder.
  std::string FreeExampleName() const;
  // Asks the author for the example's name (a dialog; replaceable by tests).
  std::function<bool(std::string& nameUtf8)> AskExampleName;

  // The construction tools the exercise switches off for the pupil
  // ("Disabled:") are the author's to use.
  void EnableAllTools();

  // --- components ---
  QTableWidget* tbCriteria = nullptr;  // column 0 the formula, 1 its value
  QLabel* lbVerdict = nullptr;
  QLabel* lbStatus = nullptr;
  QPushButton* btCheck = nullptr;
  QPushButton* btExample = nullptr;
  QTimer* Timer = nullptr;  // refreshes the values after steps that send no signal (undo)

 private:
  void Status(const std::string& textCp, bool failure);
  std::string TestsFolder() const;
  // Whether the list differs from the saved ".2".
  bool CriteriaEdited() const;
  TfmCnsGeo& FForm;
  std::string FLastVerdict;
  bool FRefreshing = false;
};

}  // namespace vx::geo
