// The Qt side of the canvas, for boards and widgets: the image behind a
// bitmap, and a canvas that draws through a widget's painter.
#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>

#include "platform/Canvas.h"

namespace vx {

// The bitmap's picture (Format_RGB32). A painter the canvas holds open on it is
// ended first, so the image may be blitted or changed freely.
QImage& ImageOf(TBitmap& bmp);
const QImage& ImageOf(const TBitmap& bmp);
QRegion RegionOf(const TRegion& r);
// The Qt font the canvas draws a TFont with (fonts asked for by name; the
// "Symbol" font drawn with a Unicode font), and a code-page text as that font
// shows it (Symbol glyph codes turned into their characters).
QFont QFontOf(const TFont& f);
QString QTextOf(const TFont& f, std::string_view text);
// A canvas drawing through an active painter (e.g. in a paintEvent). The
// painter must outlive the canvas.
std::unique_ptr<TCanvas> CanvasOn(QPainter& painter);

}  // namespace vx
