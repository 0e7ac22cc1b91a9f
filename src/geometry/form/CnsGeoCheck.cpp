// Checking the pupil's construction on the form: the verdict in pnResult,
// the sound through the hidden media player, and the answer view on the
// hidden board GeoCheck.
#include <QLabel>
#include <QListWidget>

#include "geometry/form/CnsGeo.h"
#include "geometry/model/GeoCheck.h"
#include "geometry/model/GeoEngine.h"
#include "platform/Files.h"

namespace vx::geo {

namespace {

// The form as the check sees it.
class TFormCheckHost : public TCheckHost {
 public:
  explicit TFormCheckHost(TfmCnsGeo& form) : Form(form) {}
  void ShowResult(const std::string& text, std::uint8_t kind) override { Form.ShowResult(text, kind); }
  void ShowReason(const std::string& reason) override { Form.ShowReason(reason); }
  void PlayWave(const std::string& path) override {
    if (!Form.PlaySounds) return;
    // A sound that cannot be opened or played is no failure of the check.
    Form.MP.Stop();
    Form.MP.FileName = path;
    if (Form.MP.Open()) Form.MP.Play();
  }
  TfmCnsGeo& Form;
};

}  // namespace

std::uint8_t TfmCnsGeo::Check() {
  TFormCheckHost host(*this);
  std::uint8_t result = vx::geo::Check(Geo->Document(), GeoCheck->Document(), CnsFile, host);
  // A ".6" solution may have replaced the construction and its formulas.
  UpdateFormulaList();
  Geo->Redraw();
  // The check used GeoCheck for its references: an open answer view is
  // shown again.
  if (FAnswerShown && !FAnswerFile.empty()) ShowAnswer(FAnswerFile);
  return result;
}

std::string TfmCnsGeo::SolutionFile() const {
  for (const char* suffix : {".1", ".3", ".5"})
    if (!CnsFile.empty() && FileExists(CnsFile + suffix)) return CnsFile + suffix;
  return {};
}

void TfmCnsGeo::SetShowed(std::uint8_t value) {
  if (value != 0) {
    const std::string answer = SolutionFile();
    if (answer.empty()) return;
    ShowAnswer(answer);
    FAnswerShown = true;
    FAnswerFile = answer;
    Geo->hide();
    LayOutBoards();
    GeoCheck->show();
    GeoCheck->raise();
    pnTools->raise();
    ValuesWindow->raise();
    pnSize->raise();
    pnResult->raise();
  } else {
    FAnswerShown = false;
    LayOutBoards();
    Geo->show();
  }
}

void TfmCnsGeo::ShowAnswer(const std::string& file) {
  TGeoDocument& answer = GeoCheck->Document();
  LoadReference(Geo->Document(), answer, CnsFile, file);
  answer.SetScale(Geo->Scale());
  answer.SetCenter(Geo->CenterX(), Geo->CenterY());
  GeoCheck->Redraw();
}

}  // namespace vx::geo
