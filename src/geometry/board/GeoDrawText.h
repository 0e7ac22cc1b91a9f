// Texts of the board gathered while a layer of the picture is drawn and then
// drawn together on its bitmap, with the fonts and the laid-out texts kept
// from one picture to the next (point names rarely change). The texts look
// exactly as the canvas's TextOut draws them: the same font choice (the
// "Symbol" font's glyph codes mapped to their characters) and the same place
// (x, y is the top-left corner of the text's cell).
#pragma once
#include <memory>
#include <string>

#include "geometry/board/GeoDraw.h"

namespace vx::geo {

class TTextBatch : public TTextOutput {
 public:
  TTextBatch();
  ~TTextBatch() override;
  TTextBatch(const TTextBatch&) = delete;
  TTextBatch& operator=(const TTextBatch&) = delete;

  // The bitmap the gathered texts go onto (its canvas's drawing is ended
  // first); nullptr drops them.
  void SetTarget(TBitmap* bitmap) { FTarget = bitmap; }

  TIntPoint Extent(const TFont& font, const std::string& text) override;
  void Add(const TFont& font, int x, int y, const std::string& text) override;
  void Flush() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
  TBitmap* FTarget = nullptr;
};

}  // namespace vx::geo
