#include "space/form/SpaceIcons.h"

#include <QPainter>
#include <QSvgRenderer>

#include <iterator>

#include "common/widgets/MyToolBar.h"

// Outside any namespace, as Q_INIT_RESOURCE needs.
static void InitSpaceQrc() { Q_INIT_RESOURCE(space); }

namespace vx::space {

namespace {

const char* const kSpaFiles[SpaImageCount] = {
    "cube", "tetrahedron", "pyramid", "prism", "cone", "cylinder", "sphere", "hand",
    "zoomin", "zoomout", "eraser", "fill", "help", "parallelepiped", "colors",
};
const char* const kEzkFiles[EzkImageCount] = {"zoomin", "zoomout", "help"};

QImage Render(const char* name, QSize size, QColor background = Qt::transparent) {
  InitSpaceResources();
  QImage img(size, QImage::Format_ARGB32);
  img.fill(background);
  QSvgRenderer svg(QStringLiteral(":/space/") + QLatin1String(name) + ".svg");
  QPainter p(&img);
  svg.render(&p);
  return img;
}

// The default paint colour of the stereometry board (red 0, green 0x55, blue 0xAA).
constexpr TColor kDefaultPaint = 0xAA5500;

}  // namespace

void InitSpaceResources() {
  static bool done = false;
  if (done) return;
  done = true;
  InitSpaceQrc();
}

QImage SpaImage(int index) {
  if (index < 0 || index >= SpaImageCount) return {};
  if (index == 11) return ColourTemplatePicture(FillTemplate(), kDefaultPaint);
  return Render(kSpaFiles[index], QSize(32, 32));
}

QImage EzkImage(int index) {
  if (index < 0 || index >= int(std::size(kEzkFiles))) return {};
  return Render(kEzkFiles[index], QSize(32, 32));
}

QImage FillTemplate() {
  // On silver, so that the edges blend with it and silver is what turns
  // transparent; the colour strip is drawn crisp, so it stays pure red.
  return Render("fill", QSize(32, 32), QColor(192, 192, 192)).convertToFormat(QImage::Format_RGB32);
}

QImage MenuMark() { return Render("menumark", QSize(6, 6)); }

QImage PlayPicture() { return Render("play", QSize(32, 21)); }

}  // namespace vx::space
