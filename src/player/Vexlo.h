// TVexlo: the player panel, the window of our control on a course page. It
// owns at most one exercise form; Load turns a page's request (exercise file
// name, page address, user identifier) into a form of the right type, tells
// the form where its files are and has it read the pupil's saved work or the
// exercise as delivered. The page's other requests are forwarded to the form.
//
// Local mode (a file: address or a path): the exercise is in the page's
// companion folder PAGE.files\, the pupil's work in his copy of it and his
// results in his results file (common/MyLib.h has the layout). Web mode (an
// http: or https: address, in any letter case): the exercise and its ".2"
// and ".3" companions are downloaded into the private temporary folder;
// nothing is saved and no result is recorded. Every address a page passes is
// read once (common/model/PageAddress.h): percent-decoded, so that a course
// in "Рабочий стол/Курс 7 класс" is found.
//
// Every operation runs on the user-interface thread; failures are
// EVexloError exceptions with a Russian text for the page.
#pragma once
#include <QPointer>

#include <cstdint>
#include <string>

#include "common/model/PageSite.h"
#include "common/widgets/Cns.h"
#include "common/widgets/MyLibSystem.h"
#include "common/widgets/MyPanel.h"

namespace vx {

class TFormula;
class TBulFormula;

class TVexlo : public TMyPanel {
  Q_OBJECT
 public:
  explicit TVexlo(QWidget* owner = nullptr);
  ~TVexlo() override;

  // The page that holds the control, as its container tells it once before
  // the page's script runs (common/model/PageSite.h): from then on the page
  // addresses the script passes must be of that site or course.
  void SetSitePage(const std::string& address);
  const TPageSite& SitePage() const { return Site; }

  // Loads an exercise. Before anything is created or read: the page address
  // must be one the site allows, the type must have a form (FormTable.h),
  // the user identifier must be one plain folder name, and the exercise file
  // and the pupil's work file must stay inside the page's companion folder,
  // the pupil's folder or the temporary folder. A second Load replaces (and
  // destroys) the earlier form; a Load that fails leaves no form at all.
  void Load(const std::string& fileCons, const std::string& fileHTML, const std::string& userID);
  // Saves the pupil's work (local mode only). Never raises: a save that
  // fails is shown on the form (its verdict line, in red).
  void Save();
  // Whether the form shows its content (an animation's movie running and
  // told its task, a spreadsheet's page loaded); true at once for the forms
  // that draw their own boards. For the tools that take pictures (through
  // the control's host interface).
  bool ContentShown();
  // Whether the pupil's work differs from what was last loaded or saved
  // (false in web mode, without a form, for forms that save nothing; true
  // when the form cannot say: work is never taken for unchanged on a guess).
  bool WorkChanged();
  // Saves the pupil's work now (local mode; nothing to do otherwise),
  // raising the failure, for hosts that must know it.
  void SaveWork();
  // Grades the work: 0 in checker mode; otherwise the form's code, and in
  // local mode the work is saved and the code recorded in the pupil's
  // results file (when the page is in a course).
  std::uint8_t Check();

  void SetCnsColor(TColor c);  // only while a form exists
  TColor CnsColor() const { return CnsColorValue; }
  void SetShowed(std::uint8_t value);
  std::uint8_t Showed() const { return ShowedValue; }
  void SetType(const std::string& mode) { Mode = mode; }  // the page's _type
  const std::string& Type() const { return Mode; }
  void Off();
  bool UnDo();
  bool ReDo();
  void GoDo(int n);
  // Loads the exercise's hint (CnsFile + ".prompt") when there is one.
  void Prompt();
  // Whether the loaded exercise has a hint for Prompt and a solution for
  // Showed (pages disable the buttons they cannot serve); false without an
  // exercise.
  bool HasPrompt() const;
  bool HasSolution() const { return Form && Form->HasSolution(); }
  // Why the verdict of the last Check is what it is, in the pupil's words
  // («Отрезок AB не построен»); "" when it gave none or without an exercise.
  std::string CheckReason() const { return Form ? Form->Reason() : std::string(); }
  // Formula mode (player/FormulaMode.cpp): the panel as one formula answer
  // box. The first assignment makes the formula widget; later ones replace
  // the markup. Frm gives the current markup, with the pupil's edits; it
  // fails before the first assignment.
  void SetFrm(const std::string& text);
  std::string Frm() const;
  // The formula branch of Off: the widget takes no more clicks.
  void LockFormula();
  void SetAns(const std::string& text) { AnsText = text; }
  const std::string& Ans() const { return AnsText; }
  // "#RRGGBB" -> ColText "$BBGGRR" and the panel's colour. A text shorter
  // than seven characters is refused and changes nothing; a converted text
  // that is not a colour is kept in ColText but leaves the colour.
  void SetCol(const std::string& text);
  const std::string& Col() const { return ColText; }
  void SetNumVar(std::uint16_t value) { NumVarValue = std::uint8_t(value % 256); }

  // Typed answers and results (player/Answers.h has the files and rules).
  // Grades the answers the pupil typed into the page (lines NAME=VALUE)
  // against the page's right-answer files of the variant NumVarValue and
  // returns the number of wrong answers; sets IsWeb. Local mode keeps the
  // pupil's answers and records the code, forced, in his results file.
  int CheckAnswers(const std::string& answer, const std::string& fileHTML, const std::string& userID);
  // The wrong lines of the last CheckAnswers: each wrong answer's name and,
  // where there is one, ": " and the reason, one a line
  // (answers/Answers.h, WrongAnswersText); "" before any and after a failed one.
  const std::string& WrongAnswers() const { return WrongAnswersValue; }
  // The pupil's stored answers for a page, "" when there are none.
  std::string Answers(const std::string& fileName, const std::string& userID);
  // The page's right answers of the variant, "" when there are none.
  std::string RightAnswers(const std::string& fileName);
  // The stored code of each page address of zads (one a line), "" for none.
  std::string Results(const std::string& zads, const std::string& userID);
  // The pupil's attempts at each page address of zads (one a line), from
  // his history.txt in the first page's course: the codes in the order they
  // were stored ("21": errors, then right), "" for none; each line followed
  // by CR LF. The results page shows «исправлено» from it.
  std::string History(const std::string& zads, const std::string& userID);

  // Fields, as the page's requests leave them.
  TColor CnsColorValue = 0;
  std::uint8_t ShowedValue = 0;
  std::string Mode = "checker";  // "checker", "constructor" or "formula"
  TFormula* FormulaObject = nullptr;  // formula mode: the formula of FormulaBox
  std::string FrmText;                // formula mode: the last text given
  std::string AnsText;
  std::string ColText;
  std::uint8_t IsWeb = 0;
  std::uint8_t NumVarValue = 0;
  std::string WrongAnswersValue;
  QPointer<TfmCns> Form;              // the current exercise form, owned by the panel
  TBulFormula* FormulaBox = nullptr;  // formula mode: the formula widget
  std::string PupilDir;               // local mode: the folder below which no link is followed (ROOT\users\ of a course)
  TPageSite Site;                     // the page holding the control, when its container said

 protected:
  // A press on the panel itself (only reachable while the form is detached)
  // asks the form to close, which brings it back into the panel.
  void PanelMouseDown();
  bool viewportEvent(QEvent* e) override;

 private:
  void CreateForm(const std::string& type);
  // Destroys the form, if any: nothing is loaded afterwards.
  void DropForm();
  // The work as the form would save it now; "" for a form that saves
  // nothing. Raises when the form cannot save it.
  QByteArray Snapshot();
  QByteArray FSavedWork;  // the work as last loaded or saved
  TfmCns& RequireForm() const;
};

// Start-up of the player in a process: the shared utilities (random
// generator, cursors), the private temporary folder and, from the control,
// the control's own place (kept from the first call that gives one).
void InitPlayer(const TControlPlace& place = {});

}  // namespace vx
