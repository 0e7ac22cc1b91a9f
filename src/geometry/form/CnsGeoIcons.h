// The pictures of the geometry form, kept in the program (resources/geometry):
// the button image list by number, the icons of the options menu, the brush
// button's colour template and the mark of the buttons that have a menu.
#pragma once
#include <QIcon>
#include <QImage>

#include "platform/Canvas.h"

namespace vx::geo {

// Makes the geometry pictures available (a static library's resources are
// registered from its own code). Safe to call again.
void InitGeometryResources();

// Numbers of the button image list (the tool table's image column).
enum TGeoImage {
  giHand = 0, giPoint = 1, giLine = 2, giCircle = 3, giPolygon = 4, giVector = 5, giPerpendicular = 6,
  giUndo = 7, giRedo = 8, giEraser = 9, giMarker = 10, giSegment = 11, giRay = 12, giCompass = 13,
  giMidpoint = 14, giParallel = 15, giBisector = 16, giZoomIn = 17, giZoomOut = 18, giRuler = 19,
  giProtractor = 20, giTranslation = 21, giSymmetry = 22, giRotation = 23, giHomothety = 24,
  giNamingPen = 25, giBrush = 26, giNew = 27, giArc = 30, giDisc = 31, giOptions = 32, giHelp = 33,
  giValues = 34, giArea = 35,
};
constexpr int GeoImageCount = 36;

// Picture number i of the list, 24 x 24 on a transparent background; a null
// image for a number that has none.
QImage ButtonImage(int index);

// The icons of the options menu, by the item's name: "linecolour",
// "fillcolour", "linewidth", "font", "grid".
QIcon OptionIcon(const char* name);

// The brush button's template (imColor): 24 x 24 on silver (0xC0C0C0), its
// colour area pure red (colour value 0x0000FF).
QImage BrushTemplate();
// The template with every pure red pixel replaced by `colour` and silver
// made transparent: the brush button's picture for a chosen colour.
QImage BrushPicture(const QImage& templ, TColor colour);

// The mark drawn on tool buttons that have a menu (imMenu), 5 x 5.
QImage MenuMark();

}  // namespace vx::geo
