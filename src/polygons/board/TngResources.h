// The polygons pictures kept in the program: the five 8 x 8 texture tiles
// (oak, walnut, ash, bubbles, lines), the strip that boards paint textured
// pieces from, the 32 x 32 button icons and the fill button's colour template.
#pragma once
#include <QImage>

#include "platform/Canvas.h"

namespace vx::tng {

// Makes the pictures of the polygons library available (a static library's
// resources must be registered from its own code). Safe to call again.
void InitPolygonsResources();

constexpr int TextureCount = 5;
constexpr int TextureTileSize = 8;

// Tile 1..TextureCount (a null image otherwise).
QImage TextureTile(int index);
// The strip of all tiles, left to right, each as wide as the strip is high.
TBitmap TextureStrip();

// The button icons by number: hand 0, plus 1, minus 2, fill 3, colour 4,
// help 5, mosaic 6, the textures 7 to 11 (32 x 32, transparent background).
constexpr int ButtonIconCount = 12;
QImage ButtonImage(int index);
// The fill button's template: silver background, pure red (colour value 255)
// where the chosen colour goes.
QImage FillColorTemplate();
// The template with every pure red pixel replaced by `color` and silver made
// transparent: the fill button's icon for a chosen colour.
QImage FillColorIcon(TColor color);

}  // namespace vx::tng
