#include "formula/widgets/BulFormula.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <exception>

#include "formula/widgets/FormulaEditor.h"
#include "formula/widgets/FormulaOnCanvas.h"
#include "platform/Errors.h"
#include "platform/QtCanvas.h"

namespace vx {

namespace {

constexpr int kLeft = 4, kTop = 2;  // where the formula stands in the widget

}  // namespace

void PaintFormulaBox(TCanvas& canvas, TFormula& formula, TColor color, int width, int height) {
  const TBrush saved = canvas.Brush;
  canvas.Brush.Color = color;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.FillRect({0, 0, width, height});
  canvas.Brush = saved;
  if (!formula.Root) return;
  TFormulaOnCanvas fc(canvas);
  formula.Root->Measure(fc);
  formula.Root->Paint(fc, kLeft, kTop);
}

TBitmap FormulaPicture(TFormula& formula, const TFont& font, TColor color) {
  TBitmap probe(1, 1);
  probe.Canvas().Font = font;
  int w = 0, h = 0;
  TFormulaOnCanvas measure(probe.Canvas());
  formula.GetSize(measure, w, h);
  // Room on every side as on the left and top (a root's degree may stand above).
  TBitmap picture(std::max(1, w + 2 * kLeft), std::max(1, h + 2 * kTop), color);
  picture.Canvas().Font = font;
  PaintFormulaBox(picture.Canvas(), formula, color, picture.Width(), picture.Height());
  return picture;
}

TBulFormula::TBulFormula(QWidget* owner) : QWidget(owner), Formula(std::make_unique<TFormula>()) {
  setObjectName(QStringLiteral("FormulaBox"));
  setCursor(Qt::PointingHandCursor);
  Formula->SetText("");
}

TBulFormula::~TBulFormula() = default;

void TBulFormula::SetColor(TColor c) {
  FColor = c;
  update();
}

void TBulFormula::SetCanvasFont(const TFont& font) {
  FFont = font;
  update();
}

void TBulFormula::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  std::unique_ptr<TCanvas> canvas = CanvasOn(painter);
  canvas->Font = FFont;
  PaintFormulaBox(*canvas, *Formula, FColor, width(), height());
}

void TBulFormula::mousePressEvent(QMouseEvent* e) {
  FPressed = e->button() == Qt::LeftButton;
}

void TBulFormula::mouseReleaseEvent(QMouseEvent* e) {
  const bool click = FPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  FPressed = false;
  if (click) Click();
}

void TBulFormula::Click() {
  if (IsLocked()) return;
  try {
    TfmFormulaEditor editor(window());
    if (editor.Edit(*Formula) == kFormulaOk) {
      // Read aside first: a text that cannot be read keeps the formula as it was.
      const std::string text = editor.Formula->Text;
      TFormula check;
      check.SetText(text);
      Formula->SetText(text);
    }
  } catch (const EVexloError&) {
    QApplication::beep();
  }
  update();
}

void TBulFormula::Lock() {
  setCursor(Qt::ArrowCursor);
  setEnabled(false);
}

}  // namespace vx
