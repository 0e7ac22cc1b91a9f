// TBulFormula: the formula widget. It shows its formula as a pupil sees it
// and, when clicked, opens the formula editor on a copy of it; the edited
// formula replaces it when the editor is closed with OK. Lock turns the
// clicks off for good (the checked answer can no longer be changed).
//
//   auto* box = new vx::TBulFormula(panel);
//   box->Formula->SetText("[drob[1][2]]");
//   box->SetColor(panelColour);
#pragma once
#include <QWidget>

#include <memory>

#include "formula/model/Formula.h"
#include "platform/Canvas.h"

namespace vx {

class TBulFormula : public QWidget {
  Q_OBJECT
 public:
  explicit TBulFormula(QWidget* owner = nullptr);
  ~TBulFormula() override;

  // Opens the editor on the formula (nothing once locked).
  void Click();
  // The plain arrow cursor and no more clicks.
  void Lock();
  bool IsLocked() const { return !isEnabled(); }

  TColor Color() const { return FColor; }
  void SetColor(TColor c);
  // The font the formula is laid out in (the player gives "Times New Roman", 12 points).
  const TFont& CanvasFont() const { return FFont; }
  void SetCanvasFont(const TFont& font);

  std::unique_ptr<TFormula> Formula;  // owned; never none

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TColor FColor = clWhite;
  TFont FFont;
  bool FPressed = false;
};

// Paints a formula as the widget does: the whole canvas filled with the
// colour, the formula measured in the canvas font and painted at (4, 2),
// without a caret.
void PaintFormulaBox(TCanvas& canvas, TFormula& formula, TColor color, int width, int height);
// The formula as the widget paints it, on a picture just large enough for it.
TBitmap FormulaPicture(TFormula& formula, const TFont& font, TColor color);

}  // namespace vx
