// TfmCnsExl: the spreadsheet exercise form ("Таблица"). It shows a
// spreadsheet saved as a web page (the page and its _files folder) in a
// spreadsheet view (HostedPlayers.h) filling the form; where no view can be
// made, Panel1 with the notice stays visible. Nothing to check or save.
#pragma once
#include <memory>

#include "common/widgets/Cns.h"
#include "media/form/HostedPlayers.h"

class QFrame;
class QLabel;
class QTextEdit;

namespace vx::media {

class TfmCnsExl : public vx::TfmCns {
  Q_OBJECT
 public:
  TfmCnsExl(QWidget* owner, const TSheetViewFactory& factory);
  ~TfmCnsExl() override;

  // The base part, then the view shows the page at path (or the notice
  // is shown when there is no view).
  void LoadFile(const std::string& path) override;
  void SaveFile(const std::string& path) override;  // writes nothing

  // The notice, six lines.
  static const char* const kNotice[6];

  // Components.
  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* Image1 = nullptr;
  QTextEdit* Memo1 = nullptr;
  TSheetView* Sheet = nullptr;  // none when it could not be made

  // Handlers.
  void FormCreate(const TSheetViewFactory& factory);

 protected:
  void FormResize() override;

 private:
  std::unique_ptr<TSheetView> FSheet;
};

}  // namespace vx::media
