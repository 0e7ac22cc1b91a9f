/*
 * Grades the exercise that a player holds and turns the result into UTF-8 texts for the commands.
 * AsDelivered is meant to run before CheckLoaded when nothing may be saved or recorded.
 */
#include "Grading.h"

#include <QLabel>

#include "geometry/form/CnsGeo.h"
#include "media/form/CnsSwf.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace vx {

// The reload is decided from WorkFile, so it is cleared only afterwards.
void AsDelivered(TfmCns& form) {
  if (!form.WorkFile.empty() && FileExists(form.WorkFile)) form.LoadFile(form.CnsFile);
  form.WorkFile.clear();
  form.UserDir.clear();
  form.ResultName.clear();
}

TCheckOutcome CheckLoaded(TVexlo& player) {
  TCheckOutcome outcome;
  TfmCns* form = player.Form.data();
  if (auto* geo = dynamic_cast<geo::TfmCnsGeo*>(form)) geo->PlaySounds = false;
  if (auto* swf = dynamic_cast<media::TfmCnsSwf*>(form)) {
    outcome.Code = swf->CheckAndWait([&] { return player.Check(); }, outcome.Verdict, 90000, 10000);
  } else {
    outcome.Code = player.Check();
    // isVisibleTo ignores whether the window itself is shown; isVisible would be false here
    // without one.
    if (form && form->pnResult->isVisibleTo(form)) outcome.Verdict = form->pnResult->text().toStdString();
  }
  if (form) outcome.Reason = ToUtf8(form->Reason());
  return outcome;
}

std::string WithoutLastLineBreak(std::string text) {
  // "\n" goes before "\r", so "a\r\n" becomes "a", while "a\n\n" keeps one break.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

}  // namespace vx
