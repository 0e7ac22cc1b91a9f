// The player panel as a single formula answer box: the page assigns a
// formula's markup to Frm, the pupil clicks the formula and edits it in the
// formula editor, and the page reads the edited markup back through Frm.
// Off locks the widget, so that a checked answer stays as it was.
#include <QFont>

#include "formula/widgets/BulFormula.h"
#include "formula/model/Formula.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "player/Vexlo.h"

namespace vx {

void TVexlo::SetFrm(const std::string& text) {
  if (!FormulaObject) {
    Mode = "formula";
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    setFont(font);
    auto* box = new TBulFormula(this);
    box->SetColor(Color());
    TFont canvasFont;
    canvasFont.Name = "Times New Roman";
    canvasFont.SetSize(12);
    box->SetCanvasFont(canvasFont);
    TMyPanel::SetAlign(box, TAlign::Client);
    box->show();
    box->raise();
    FormulaBox = box;
    FormulaObject = box->Formula.get();
  }
  FrmText = text;
  FormulaObject->SetText(text);
  FormulaBox->update();
}

std::string TVexlo::Frm() const {
  if (!FormulaObject) throw EVexloError(Cp("Формула ещё не задана."));
  return FormulaObject->Text;
}

void TVexlo::LockFormula() {
  if (FormulaBox) FormulaBox->Lock();
}

}  // namespace vx
