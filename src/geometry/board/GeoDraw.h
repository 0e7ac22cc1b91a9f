// How the board draws a construction on a canvas: the mapping between pixels
// and world coordinates, the grid and the axes, and every object's look with
// the colours of its kind and state (free, on a figure, intersection or
// image, hovered, highlighted, marked and blinking), vectors, infinite lines
// and rays drawn around the visible part only, discs and polygons combined
// with what lies below (mask mode), pieces built as regions, and the
// measures with their captions.
#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "geometry/model/GeoDocument.h"
#include "geometry/board/GeoDrawPrimitives.h"
#include "geometry/model/GeoView.h"
#include "geometry/model/GeoVisitor.h"

namespace vx::geo {

// Colours of kinds and states.
constexpr TColor FreePointColour = 0xFF0000;       // blue
constexpr TColor BoundPointColour = 0xFF00FF;      // on a figure or in a region: magenta
constexpr TColor DependentPointColour = 0x808080;  // intersection or image: grey
constexpr TColor HighlightColour = 0x00FF77;       // hovered point, highlighted curve
constexpr TColor AnglePenColour = 0x808080;
constexpr TColor AngleBrushColour = 0xE0D6C7;
constexpr TColor DefaultGridColour = 0xFCE2EF;
constexpr TColor PreviewColour = 0xC08000;  // the tools' previews, drawn in exclusive-or

// The states of the board that change how objects look.
struct TGeoLook {
  TColor BackColour = 0xFFFFFF;
  TColor GridColour = DefaultGridColour;
  int BlinkTick = 0;  // marked objects alternate with its parity
  const TPoint* Hovered = nullptr;
  const TFigure* Highlight1 = nullptr;
  const TFigure* Highlight2 = nullptr;
};

// The value text of a distance ("2.35") and the caption of an unnamed angle
// ("90°"), as the board shows them (code-page texts).
std::string DistanceText(const TDistance& d);
std::string AngleDegreesText(const TAngle& a);

// Where the painter's texts go (all with a transparent background): straight
// onto the canvas, or gathered and drawn together at the end of each layer
// of the picture (GeoDrawText.h), which is much faster for many names.
class TTextOutput {
 public:
  virtual ~TTextOutput() = default;
  virtual TIntPoint Extent(const TFont& font, const std::string& text) = 0;
  virtual void Add(const TFont& font, int x, int y, const std::string& text) = 0;
  // Draws what was gathered.
  virtual void Flush() {}
};

// Texts drawn at once with the canvas's own TextOut.
class TCanvasTextOutput : public TTextOutput {
 public:
  explicit TCanvasTextOutput(TCanvas& canvas) : FCanvas(canvas) {}
  TIntPoint Extent(const TFont& font, const std::string& text) override;
  void Add(const TFont& font, int x, int y, const std::string& text) override;

 private:
  TCanvas& FCanvas;
};

// Draws on a canvas that holds the board's pen (its width is the width of
// every line), brush and font. Texts go to `texts` when given, else straight
// to the canvas.
class TGeoPainter : private TGeoVisitor {
 public:
  TGeoPainter(TCanvas& canvas, const TGeoView& view, const TGeoLook& look, TTextOutput* texts = nullptr);

  // The parts of the picture, bottom to top.
  enum class TLayer { Any, Pieces, Grid, Figures, Measures, Points };

  // The whole picture, in this order: pieces, the grid and axes, figures,
  // measures, points; so points are always on top and pieces at the bottom.
  void DrawAll(const TGeoDocument& doc);
  // The layers from `first` to `last` of those `objects` (in their order)
  // that are not in `skip`; the grid and axes of the document with their
  // layer.
  void DrawLayers(const TGeoDocument& doc, const std::vector<TGeo*>& objects, TLayer first, TLayer last,
                  const std::unordered_set<const TGeo*>* skip = nullptr);
  void DrawGrid(double gridStep, bool showGrid, bool showAxes);
  // One object's look; nothing when it is hidden.
  void Draw(TGeo& obj);
  // The look of a marked object at this blink tick, drawn over the picture:
  // points and straight figures and circles, with the dots of the points
  // that define them on top; no texts (they do not blink).
  void DrawBlink(TGeo& obj);

 private:
  void VisitPoint(TPoint& p) override;
  void VisitLine(TLine& l) override;
  void VisitLuch(TLuch& l) override;
  void VisitSegment(TSegment& s) override;
  void VisitVector(TVector& v) override;
  void VisitCircle(TCircle& c) override;
  void VisitArc(TArc& a) override;
  void VisitKrug(TKrug& k) override;
  void VisitPolygon(TPolygon& p) override;
  void VisitPiece(TPiece& p) override;
  void VisitDistance(TDistance& d) override;
  void VisitAngle(TAngle& a) override;

  bool InLayer(TLayer layer) const { return FLayer == TLayer::Any || FLayer == layer; }
  void DrawPoint(const TPoint& p, bool withName);
  TColor PointColour(const TPoint& p) const;
  // Runs `stroke` with the pen of a curve: its colour, the highlight colour,
  // or, when marked, the blinking dotted look (the dots' gaps in the other
  // colour, as a dotted pen over an opaque background draws them).
  template <class Stroke>
  void StrokeCurve(const TFigure& f, int width, Stroke stroke);
  void StraightName(const TFigureLine& f);
  void CircleShape(const TCircle& c, bool fill);
  // The pie of an angle's sector around (vx, vy) with the canvas's pen and
  // brush, from the ray through `from` counter-clockwise to that through `to`.
  void Sector(int vx, int vy, int fromX, int fromY, int toX, int toY);
  void SizeText(double value, int cx, int cy);
  void TextCentred(const std::string& text, int cx, int cy);
  void Text(int x, int y, const std::string& text);
  void GridLines(double step, int thin);
  void AxisTicks(double step, int thin);

  TCanvas& FCanvas;
  TGeoView FView;
  TGeoLook FLook;
  TShapeDrawer FShapes;
  TPen FBasePen;
  TFont FBaseFont;
  TCanvasTextOutput FCanvasTexts;
  TTextOutput* FTextOut;
  TLayer FLayer = TLayer::Any;
  double FLineReach = 0;  // how far lines and rays are drawn from their foot
  bool FTexts = true;  // off while blinking
  std::vector<TXY> FPoints;
};

}  // namespace vx::geo
