// TfmCns: the base of every exercise form. The player panel creates one
// descendant per loaded exercise, fills in its file fields and then talks to
// it only through the ten virtual operations below. The base supplies what
// all forms share: the button that detaches the form into a window filling
// the screen and the way back, the centred verdict panel pnResult, the save
// dialog, the help page and the pupil's result store.
//
// Writing a form:
//
//   class TfmCnsXyz : public vx::TfmCns {
//    public:
//     explicit TfmCnsXyz(QWidget* owner) : TfmCns(owner) { /* components */ }
//     void LoadFile(const std::string& path) override {
//       TfmCns::LoadFile(path);      // the base part first
//       ...                          // read the exercise (path may be missing)
//     }
//     void SaveFile(const std::string& path) override;
//     std::uint8_t Check() override; // 0 nothing to check, 1 right, 2 errors
//   };
//
// Operations a form does not override fail with EVexloError (a Russian text
// naming the operation), which the player passes to the page. Components are
// children of the form; pnSize stays in the top-right corner, pnResult on
// top of them all (call pnResult->raise() after adding a board).
#pragma once
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

#include "common/model/ResultHistory.h"
#include "platform/Canvas.h"

class QFrame;
class QLabel;
class QKeyEvent;

namespace vx {

// The form's file-save dialog: the player sets DefaultExt to the exercise
// type and LoadFile sets FileName; forms use it for "save as".
struct TSaveDialog {
  std::string DefaultExt;  // without the dot
  std::string FileName;    // course-logic path
  std::string Title;
  // Shows the dialog; true when the pupil chose a file (then in FileName).
  bool Execute(QWidget* parent);
};

class TfmCns : public QWidget {
  Q_OBJECT
 public:
  explicit TfmCns(QWidget* owner = nullptr);
  ~TfmCns() override;

  // The ten operations the player calls.
  // 0: embedded in the player panel; 1: detached into a window filling the screen.
  virtual void SetFullScreen(std::uint8_t mode);
  virtual void ClearBoard();                       // not provided by the base
  virtual void LoadFile(const std::string& path);  // base: SaveDlg.FileName, pnSize colour
  virtual void SaveFile(const std::string& path);  // not provided by the base
  virtual std::uint8_t Check();                    // base: 0, nothing to check
  virtual void Off();                              // base: hides pnSize
  virtual bool UnDo();                             // not provided by the base
  virtual bool ReDo();                             // not provided by the base
  virtual void GoDo(int n);                        // not provided by the base
  virtual void SetShowed(std::uint8_t value);      // not provided by the base
  // Whether SetShowed has a solution to show (base: none).
  virtual bool HasSolution() const { return false; }
  // Shows the exercise's hint file in place of the pupil's work (the
  // player's Prompt); the base loads it as an exercise.
  virtual void ShowPrompt(const std::string& path) { LoadFile(path); }

  // Shows a verdict in pnResult until it is clicked. Kind 0: text is the
  // name of a text file whose content is shown, in black; 1: blue; 2: red;
  // other kinds keep the colour. Raises EInOutError for a missing file.
  void ShowResult(const std::string& text, std::uint8_t kind);
  // A grading form's verdict: shows text with the code's colour (1 right,
  // blue; 2 errors, red) and returns the code.
  std::uint8_t ShowVerdict(std::uint8_t code, const std::string& text);
  // Why the verdict just shown is what it is, on a line of its own under it
  // (pnReason, in the verdict's colour); "" shows none. A new verdict drops
  // the reason of the last one.
  void ShowReason(const std::string& reason);
  // The reason of the last verdict (code page); "" when it had none.
  const std::string& Reason() const { return FReason; }
  // Opens the help page of the exercise type (CnsType + ".htm" in the
  // control's own folder, or at its download address: ControlPlace()). Never fails:
  // when the page is not found or cannot be opened, a message in the form
  // says so, with the place looked at.
  void ShowHelp();
  // The page ShowHelp opens; "" when neither place is known.
  std::string HelpPath() const;
  // The help page in the control's own folder, whether it exists or not;
  // "" when the control has not told its folder.
  std::string LocalHelpPath() const;
  // Hides the verdict (pnResult) and the form's message popups; true when
  // one was shown. Esc does it too.
  bool HideMessages();
  // Records a result code in the pupil's results file and his history of
  // attempts (common/model/ResultStore.h).
  static void StoreResult(const std::string& dir, const std::string& key, std::uint8_t code, bool force,
                          TResultSource source);

  TColor Color() const { return FColor; }
  void SetColor(TColor c);

  // Fields the player fills in.
  QPointer<QWidget> SavedParent;  // the panel while detached
  std::uint8_t WindowMode = 0;
  std::string CnsType;     // exercise type: "geo", "spa", ...
  std::string CnsFile;     // the exercise file as delivered with the page
  std::string WorkFile;    // the pupil's work file; "" in web mode
  std::string ResultName;  // key of the page in the results file; "" outside a course
  std::string UserDir;     // the pupil's results folder; "" outside a course and in web mode
  TSaveDialog SaveDlg;

  // Components.
  QFrame* pnSize = nullptr;    // 32 x 32, top-right corner, holds imFull
  QLabel* imFull = nullptr;    // "Развернуть на весь экран"
  QLabel* pnResult = nullptr;  // the verdict, hidden until ShowResult
  QLabel* pnReason = nullptr;  // the reason under it; follows pnResult (hidden, moved, raised with it)

 protected:
  // Handlers.
  virtual void imFullClick();
  // Any request to close the form: while detached it goes back into the
  // panel and stays open (canClose false).
  virtual void FormClose(bool& canClose);
  // Keeps pnSize in the top-right corner and pnResult centred.
  virtual void FormResize();
  virtual void pnResultClick();
  // Key preview: key presses anywhere in the form reach this first; true
  // when handled (the focused control then does not see it).
  virtual bool FormKeyDown(QKeyEvent* e);

  // Raises the error of an operation this form does not provide.
  [[noreturn]] void NotProvided(const char* operationUtf8) const;

  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Sizes pnResult to hold its verdict whole within the form's width.
  void FitResult();
  // Puts pnReason centred under pnResult.
  void PlaceReason();

  std::string FReason;  // of the last verdict
  TColor FColor = 0;
};

}  // namespace vx
