#include "polygons/board/TngResources.h"

#include <QPainter>
#include <QSvgRenderer>

#include "platform/QtCanvas.h"
#include "platform/QtText.h"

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
  for (int i = 1; i <= TextureCount; ++i) p.drawImage((i - 1) * TextureTileSize, 0, TextureTile(i));
  return strip;
}

QImage FillColorTemplate() {
  InitPolygonsResources();
  return QImage(QStringLiteral(":/polygons/fillcolor.xpm")).convertToFormat(QImage::Format_RGB32);
}

QImage FillColorIcon(TColor color) {
  const QImage tpl = FillColorTemplate();
  QImage out(tpl.size(), QImage::Format_ARGB32);
  const QRgb silver = qRgb(192, 192, 192), red = qRgb(255, 0, 0);
  const QRgb chosen = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
  for (int y = 0; y < tpl.height(); ++y) {
    auto* src = reinterpret_cast<const QRgb*>(tpl.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < tpl.width(); ++x) {
      const QRgb c = src[x] | 0xFF000000u;
      if (c == red) dst[x] = chosen | 0xFF000000u;
      else if (c == silver) dst[x] = 0;
      else dst[x] = c;
    }
  }
  return out;
}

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
