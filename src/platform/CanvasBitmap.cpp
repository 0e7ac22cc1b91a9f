// Bitmaps of the canvas: a Qt raster image (RGB32) with its own canvas,
// pixels, scan lines, and loading and saving in the image formats Qt reads.
#include "platform/CanvasImpl.h"

using vx::canvas::FromRgb;
using vx::canvas::ToRgb;

TBitmap::TBitmap() : FImpl(std::make_unique<Impl>()) {}

TBitmap::TBitmap(int w, int h, TColor fill) : TBitmap() {
  FImpl->image = QImage(std::max(0, w), std::max(0, h), QImage::Format_RGB32);
  Fill(fill);
}

TBitmap::TBitmap(const TBitmap& o) : TBitmap() {
  // The source's painter is ended first, so its drawing is finished before the pixels are read.
  // The deep copy shares nothing with the source, whose canvas is not taken over.
  o.FImpl->EndPaint();
  FImpl->image = o.FImpl->image.copy();
}

TBitmap& TBitmap::operator=(const TBitmap& o) {
  if (this != &o) {
    FImpl->EndPaint();
    o.FImpl->EndPaint();
    // Assigned into the existing QImage, whose address our canvas keeps.
    FImpl->image = o.FImpl->image.copy();
  }
  return *this;
}

TBitmap::~TBitmap() {
  if (FImpl) FImpl->EndPaint();
}

int TBitmap::Width() const { return FImpl->image.width(); }
int TBitmap::Height() const { return FImpl->image.height(); }

void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  // A null image goes on even at the same size, while an equal size keeps pixels and painter
  // untouched.
  if (w == Width() && h == Height() && !FImpl->image.isNull()) return;
  FImpl->EndPaint();
  QImage img(w, h, QImage::Format_RGB32);
  // White shows where the old picture does not reach: going from 10 x 10 to 20 x 5 keeps the top
  // five rows and leaves columns 10 to 19 white.
  img.fill(Qt::white);
  if (!FImpl->image.isNull()) {
    QPainter p(&img);
    p.drawImage(0, 0, FImpl->image);
  }
  FImpl->image = std::move(img);
}

std::uint8_t* TBitmap::ScanLine(int y) {
  FImpl->EndPaint();
  return FImpl->image.scanLine(y);
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  FImpl->EndPaint();
  return FImpl->image.constScanLine(y);
}

TColor TBitmap::Pixel(int x, int y) const {
  // ScanLine does not check y, so the range is tested here; black outside looks the same as a
  // black pixel.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clBlack;
  return FromRgb(reinterpret_cast<const QRgb*>(ScanLine(y))[x]);
}

void TBitmap::Fill(TColor c) {
  FImpl->EndPaint();
  FImpl->image.fill(ToRgb(c));
}

TCanvas& TBitmap::Canvas() {
  if (!FImpl->canvas) {
    auto impl = std::make_unique<TCanvas::Impl>();
    // The canvas keeps this address for its whole life, so the other methods change the image in
    // place.
    impl->image = &FImpl->image;
    FImpl->canvas = std::unique_ptr<TCanvas>(new TCanvas(std::move(impl)));
  }
  return *FImpl->canvas;
}

bool TBitmap::LoadFromFile(const std::string& path) {
  QImage img;
  if (!img.load(QString::fromStdString(path))) return false;
  FImpl->EndPaint();
  // Reached only after a successful load, so a failure keeps the old picture. Pixel counts on 32
  // bits a pixel.
  FImpl->image = img.convertToFormat(QImage::Format_RGB32);
  return true;
}

bool TBitmap::SaveToFile(const std::string& path) const {
  FImpl->EndPaint();
  return FImpl->image.save(QString::fromStdString(path));
}

namespace vx {

QImage& ImageOf(TBitmap& bmp) {
  bmp.Internals().EndPaint();
  return bmp.Internals().image;
}

const QImage& ImageOf(const TBitmap& bmp) {
  bmp.Internals().EndPaint();
  return bmp.Internals().image;
}

}  // namespace vx
