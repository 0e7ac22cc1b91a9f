// TBulFormula: the formula widget. It shows its formula as a pupil sees it,
// centred and as large as a line of text in a box of its height, and, when
// clicked, opens the formula editor on a copy of it; the edited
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
  // The font whose face the formula is laid out in (the player gives "Times
  // New Roman", 12 points); its size follows the widget's height.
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

// Where and how large a box of width x height shows its formula: the face of
// `font`, a line about 0.6 of the box high, smaller where the formula would
// not fit inside 4 and 2 pixels of room; centred.
struct TFormulaPlace {
  TFont Font;
  int Left = 0, Top = 0;
};
TFormulaPlace PlaceFormula(TFormula& formula, const TFont& font, int width, int height);
// The whole canvas filled with the colour and the formula, measured in the
// canvas font, painted at (left, top), without a caret.
void PaintFormulaAt(TCanvas& canvas, TFormula& formula, TColor color, int width, int height, int left, int top);
// The formula in the font given, at (4, 2) on a picture just large enough for it.
TBitmap FormulaPicture(TFormula& formula, const TFont& font, TColor color);

}  // namespace vx
