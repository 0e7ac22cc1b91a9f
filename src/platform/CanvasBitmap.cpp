// Bitmaps of the canvas: a Qt raster image (RGB32) with its own canvas,
// pixels, scan lines, and loading and saving in the image formats Qt reads.
#include "platform/CanvasImpl.h"

using vx::canvas::FromRgb;
using vx::canvas::ToRgb;

TBitmap::TBitmap() : d_(std::make_unique<Impl>()) {}

TBitmap::TBitmap(int w, int h, TColor fill) : TBitmap() {
  d_->image = QImage(std::max(0, w), std::max(0, h), QImage::Format_RGB32);
  Fill(fill);
}

TBitmap::TBitmap(const TBitmap& o) : TBitmap() {
  o.d_->EndPaint();
  d_->image = o.d_->image.copy();
}

TBitmap& TBitmap::operator=(const TBitmap& o) {
  if (this != &o) {
    d_->EndPaint();
    o.d_->EndPaint();
    d_->image = o.d_->image.copy();
  }
  return *this;
}

TBitmap::~TBitmap() {
  if (d_) d_->EndPaint();
}

int TBitmap::Width() const { return d_->image.width(); }
int TBitmap::Height() const { return d_->image.height(); }

void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == Width() && h == Height() && !d_->image.isNull()) return;
  d_->EndPaint();
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  if (!d_->image.isNull()) {
    QPainter p(&img);
    p.drawImage(0, 0, d_->image);
  }
  d_->image = std::move(img);
}

std::uint8_t* TBitmap::ScanLine(int y) {
  d_->EndPaint();
  return d_->image.scanLine(y);
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  d_->EndPaint();
  return d_->image.constScanLine(y);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clBlack;
  return FromRgb(reinterpret_cast<const QRgb*>(ScanLine(y))[x]);
}

void TBitmap::Fill(TColor c) {
  d_->EndPaint();
  d_->image.fill(ToRgb(c));
}

TCanvas& TBitmap::Canvas() {
  if (!d_->canvas) {
    auto impl = std::make_unique<TCanvas::Impl>();
    impl->image = &d_->image;
    d_->canvas = std::unique_ptr<TCanvas>(new TCanvas(std::move(impl)));
  }
  return *d_->canvas;
}

bool TBitmap::LoadFromFile(const std::string& path) {
  QImage img;
  if (!img.load(QString::fromStdString(path))) return false;
  d_->EndPaint();
  d_->image = img.convertToFormat(QImage::Format_RGB32);
  return true;
}

bool TBitmap::SaveToFile(const std::string& path) const {
  d_->EndPaint();
  return d_->image.save(QString::fromStdString(path));
}

namespace vx {

QImage& ImageOf(TBitmap& bmp) {
  bmp.impl().EndPaint();
  return bmp.impl().image;
}

const QImage& ImageOf(const TBitmap& bmp) {
  bmp.impl().EndPaint();
  return bmp.impl().image;
}

}  // namespace vx
