/*
 * Reads the polygons pictures from the program's Qt resources and makes texture tiles, a tile
 * strip and button icons of them. Each function that opens a resource path registers the resources
 * first, so callers need no set-up order. Tile numbers start at 1, since 0 means no texture on a
 * piece, while button numbers start at 0; a number out of range gives a null image.
 */
#include "polygons/board/TngResources.h"

#include <QPainter>
#include <QSvgRenderer>

#include "common/widgets/MyToolBar.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"

// Stays outside vx::tng: Q_INIT_RESOURCE declares a function of the global namespace and cannot be
// used inside another.
static void InitResourcesOnce() { Q_INIT_RESOURCE(polygons); }

namespace vx::tng {

void InitPolygonsResources() {
  static bool done = false;
  if (!done) {
    InitResourcesOnce();
    done = true;
  }
}

namespace {

const char* const kTileNames[TextureCount] = {"oak", "walnut", "ash", "bubbles", "lines"};
// The gap keeps the names in step with the button numbers: 3 is coloured from the fill template
// instead.
const char* const kSvgIcons[] = {"hand", "plus", "minus", nullptr, "colors", "help", "mosaic"};
constexpr int kIcon = 32;

QImage Transparent() {
  QImage img(kIcon, kIcon, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  return img;
}

}  // namespace

QImage TextureTile(int index) {
  if (index < 1 || index > TextureCount) return {};
  InitPolygonsResources();
  QImage img(QStringLiteral(":/polygons/%1.xpm").arg(kTileNames[index - 1]));
  return img.convertToFormat(QImage::Format_RGB32);
}

TBitmap TextureStrip() {
  TBitmap strip(TextureCount * TextureTileSize, TextureTileSize);
  QImage& dst = vx::ImageOf(strip);
  QPainter p(&dst);
  // Tile 3 lands at x = 16, where PaintPart looks for it as (3 - 1) * 8.
  for (int i = 1; i <= TextureCount; ++i) p.drawImage((i - 1) * TextureTileSize, 0, TextureTile(i));
  return strip;
}

QImage FillColorTemplate() {
  InitPolygonsResources();
  return QImage(QStringLiteral(":/polygons/fillcolor.xpm")).convertToFormat(QImage::Format_RGB32);
}

QImage FillColorIcon(TColor color) { return ColourTemplatePicture(FillColorTemplate(), color); }

QImage ButtonImage(int index) {
  InitPolygonsResources();
  if (index == 3) return FillColorIcon(clRed);
  if (index >= 7 && index < 7 + TextureCount) {
    // A texture's icon: its tile repeated over a framed square.
    QImage img = Transparent();
    QPainter p(&img);
    p.fillRect(2, 2, 28, 28, QBrush(TextureTile(index - 6)));
    p.setPen(Qt::black);
    p.drawRect(2, 2, 27, 27);
    return img;
  }
  if (index < 0 || index >= int(std::size(kSvgIcons)) || !kSvgIcons[index]) return {};
  QImage img = Transparent();
  QSvgRenderer svg(QStringLiteral(":/polygons/%1.svg").arg(kSvgIcons[index]));
  QPainter p(&img);
  svg.render(&p);
  return img;
}

}  // namespace vx::tng
