// The insides of the canvas, its bitmaps and regions, shared by the files
// that implement them (Canvas.cpp, CanvasBitmap.cpp, CanvasRegion.cpp,
// CanvasFonts.cpp). Not for users of the canvas: they include Canvas.h, and
// the Qt side through QtCanvas.h.
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>

#include "platform/Canvas.h"
#include "platform/QtCanvas.h"

namespace vx::canvas {

inline QRgb ToRgb(TColor c) { return 0xFF000000u | (QRgb(GetRValue(c)) << 16) | (QRgb(GetGValue(c)) << 8) | QRgb(GetBValue(c)); }
inline TColor FromRgb(QRgb p) { return RGBColor(qRed(p), qGreen(p), qBlue(p)); }

}  // namespace vx::canvas

struct TRegion::Impl {
  QRegion r;
};

struct TCanvas::Impl {
  QImage* image = nullptr;        // drawing on a bitmap
  QPainter* external = nullptr;   // or through a painter of a widget
  std::unique_ptr<QPainter> own;
  bool clipRect = false;
  QRect clipR;
  bool clipRegion = false;
  QRegion clipG;
  // The last font asked for, kept with its metrics: building them costs more
  // than drawing a short text.
  TFont cachedFor;
  bool cached = false;
  QFont font;
  std::unique_ptr<QFontMetrics> metrics;

  const QFontMetrics& Metrics(const TFont& f) {
    if (!cached || f.Name != cachedFor.Name || f.Height != cachedFor.Height || f.Bold != cachedFor.Bold ||
        f.Italic != cachedFor.Italic || f.Underline != cachedFor.Underline || f.StrikeOut != cachedFor.StrikeOut) {
      font = vx::QFontOf(f);
      metrics = std::make_unique<QFontMetrics>(font);
      cachedFor = f;
      cached = true;
    }
    return *metrics;
  }

  QPainter& Painter() {
    if (external) return *external;
    if (!own) own = std::make_unique<QPainter>(image);
    return *own;
  }
  void End() { own.reset(); }

  bool InClip(int x, int y) const {
    if (clipRect && !clipR.contains(x, y)) return false;
    if (clipRegion && !clipG.contains(QPoint(x, y))) return false;
    return true;
  }

  void ApplyClip(QPainter& p) {
    if (clipRegion) p.setClipRegion(clipRect ? clipG.intersected(clipR) : clipG);
    else if (clipRect) p.setClipRect(clipR);
    else p.setClipping(false);
  }
};

struct TBitmap::Impl {
  QImage image;
  std::unique_ptr<TCanvas> canvas;
  void EndPaint() {
    if (canvas) canvas->Internals().End();
  }
};
