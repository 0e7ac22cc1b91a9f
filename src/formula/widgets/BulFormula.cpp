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

constexpr int kLeft = 4, kTop = 2;  // where the formula stands on a picture
// A line of text fills this part of the box's height, as in a text box.
constexpr double kLineShare = 0.6;
constexpr int kSmallestFont = 8;  // pixels

void FormulaSize(TFormula& formula, const TFont& font, int& w, int& h) {
  TBitmap probe(1, 1);
  probe.Canvas().Font = font;
  TFormulaOnCanvas measure(probe.Canvas());
  formula.GetSize(measure, w, h);
}

}  // namespace

TFormulaPlace PlaceFormula(TFormula& formula, const TFont& font, int width, int height) {
  TFormulaPlace place{font, kLeft, kTop};
  if (!formula.Root || width <= 2 * kLeft || height <= 2 * kTop) return place;
  // The face of the given font, one line as high as a box's text; smaller
  // while the formula (a fraction, a root with its degree) does not fit.
  int pixels = std::max(kSmallestFont, int(height * kLineShare));
  int w = 0, h = 0;
  for (int tries = 0; tries < 4; ++tries) {
    place.Font.Height = -pixels;
    FormulaSize(formula, place.Font, w, h);
    const double fit = std::min(double(width - 2 * kLeft) / std::max(1, w), double(height - 2 * kTop) / std::max(1, h));
    if (fit >= 1 || pixels <= kSmallestFont) break;
    pixels = std::max(kSmallestFont, int(pixels * fit));
  }
  place.Left = std::max(0, (width - w) / 2);
  place.Top = std::max(0, (height - h) / 2);
  return place;
}

void PaintFormulaAt(TCanvas& canvas, TFormula& formula, TColor color, int width, int height, int left, int top) {
  const TBrush saved = canvas.Brush;
  canvas.Brush.Color = color;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.FillRect({0, 0, width, height});
  canvas.Brush = saved;
  if (!formula.Root) return;
  TFormulaOnCanvas fc(canvas);
  formula.Root->Measure(fc);
  formula.Root->Paint(fc, left, top);
}

TBitmap FormulaPicture(TFormula& formula, const TFont& font, TColor color) {
  int w = 0, h = 0;
  FormulaSize(formula, font, w, h);
  // Room on every side as on the left and top (a root's degree may stand above).
  TBitmap picture(std::max(1, w + 2 * kLeft), std::max(1, h + 2 * kTop), color);
  picture.Canvas().Font = font;
  PaintFormulaAt(picture.Canvas(), formula, color, picture.Width(), picture.Height(), kLeft, kTop);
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
  const TFormulaPlace place = PlaceFormula(*Formula, FFont, width(), height());
  canvas->Font = place.Font;
  PaintFormulaAt(*canvas, *Formula, FColor, width(), height(), place.Left, place.Top);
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
