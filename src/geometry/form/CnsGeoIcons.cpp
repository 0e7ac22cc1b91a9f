#include "geometry/form/CnsGeoIcons.h"

#include <QPainter>
#include <QSvgRenderer>

#include "common/widgets/MyToolBar.h"
#include "platform/QtText.h"

// Outside any namespace, as Q_INIT_RESOURCE needs.
static void InitGeometryQrc() { Q_INIT_RESOURCE(geometry); }

namespace vx::geo {

namespace {

// The file of each picture of the list; nullptr for the numbers without one.
const char* const kImageFiles[GeoImageCount] = {
    "hand", "point", "line", "circle", "polygon", "vector", "perpendicular", "undo", "redo", "eraser",
    "marker", "segment", "ray", "compass", "midpoint", "parallel", "bisector", "zoomin", "zoomout", "ruler",
    "protractor", "translation", "symmetry", "rotation", "homothety", "namingpen", "brush", "new", nullptr,
    nullptr, "arc", "disc", "options", "help", "values", "area",
};

QImage Render(const QString& file, QSize size, QColor background = Qt::transparent) {
  InitGeometryResources();
  QImage img(size, QImage::Format_ARGB32);
  img.fill(background);
  QSvgRenderer svg(file);
  QPainter p(&img);
  svg.render(&p);
  return img;
}

QString PathOf(const char* name) { return QStringLiteral(":/geometry/") + QLatin1String(name) + ".svg"; }

constexpr QRgb kSilver = 0xFFC0C0C0;

}  // namespace

void InitGeometryResources() {
  static bool done = false;
  if (done) return;
  done = true;
  InitGeometryQrc();
}

QImage ButtonImage(int index) {
  if (index < 0 || index >= GeoImageCount || !kImageFiles[index]) return {};
  // Drawn once per process (the widgets' thread only): every form shows the
  // same pictures, and a class graded in one run makes a form per pupil.
  static QImage drawn[GeoImageCount];
  QImage& image = drawn[index];
  if (image.isNull())
    image = index == giBrush ? BrushPicture(BrushTemplate(), clBlack) : Render(PathOf(kImageFiles[index]), QSize(24, 24));
  return image;
}

QIcon OptionIcon(const char* name) { return QIcon(QPixmap::fromImage(Render(PathOf(name), QSize(24, 24)))); }

QImage BrushTemplate() {
  // On silver, so that the edges blend with it and silver is what turns
  // transparent; the colour area is drawn crisp, so it stays pure red.
  QImage img = Render(PathOf("brush"), QSize(24, 24), QColor(kSilver));
  return img.convertToFormat(QImage::Format_RGB32);
}

QImage BrushPicture(const QImage& templ, TColor colour) { return ColourTemplatePicture(templ, colour); }

QImage MenuMark() { return Render(PathOf("menumark"), QSize(5, 5)); }

}  // namespace vx::geo
