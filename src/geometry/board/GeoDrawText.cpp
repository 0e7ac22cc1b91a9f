#include "geometry/board/GeoDrawText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

// Above this many texts kept, those not asked for since the last Flush are
// dropped (a distance's value changes with every drag step, the names
// stay). A picture of more texts keeps them all, and the bound grows with
// what is left, so that sweeps stay rare.
constexpr std::size_t MaxKept = 4096;

// The font and text as the canvas makes them.
QFont MakeFont(const TFont& f) { return QFontOf(f); }
QString MakeText(const TFont& f, const std::string& text) { return QTextOf(f, text); }

std::string FontKey(const TFont& f) {
  return f.Name + '\x01' + std::to_string(f.Height) + char('0' + f.Bold) + char('0' + f.Italic) +
         char('0' + f.Underline) + char('0' + f.StrikeOut);
}

}  // namespace

struct TTextBatch::Impl {
  struct Laid {
    QStaticText Text;
    int Width;
    std::uint64_t Asked = 0;  // the picture that asked for it last
  };
  // A font with its texts laid out, found by the text alone.
  struct Font {
    QFont Face;
    QFontMetrics Metrics;
    int Ascent;
    std::unordered_map<std::string, std::unique_ptr<Laid>> Texts;
  };
  struct Item {
    const Font* Face;
    const Laid* Text;
    TColor Colour;
    int X, Y;
  };

  std::unordered_map<std::string, std::unique_ptr<Font>> Fonts;
  std::size_t Kept = 0;  // texts of all fonts
  std::vector<Item> Pending;
  std::uint64_t Picture = 1;  // counts the Flushes
  std::size_t Bound = MaxKept;
  // The last font asked for, to skip the key for runs of one font.
  TFont LastFont;
  Font* Last = nullptr;

  Font& FontOf(const TFont& f) {
    if (Last && f.Name == LastFont.Name && f.Height == LastFont.Height && f.Bold == LastFont.Bold &&
        f.Italic == LastFont.Italic && f.Underline == LastFont.Underline && f.StrikeOut == LastFont.StrikeOut)
      return *Last;
    auto& slot = Fonts[FontKey(f)];
    if (!slot) {
      QFont face = MakeFont(f);
      QFontMetrics metrics(face);
      slot.reset(new Font{face, metrics, metrics.ascent(), {}});
    }
    LastFont = f;
    Last = slot.get();
    return *slot;
  }

  const Laid& TextOf(const TFont& f, Font& face, const std::string& text) {
    auto it = face.Texts.find(text);
    if (it != face.Texts.end()) {
      it->second->Asked = Picture;
      return *it->second;
    }
    // Pending items point at kept texts: only this picture's texts stay.
    if (Kept >= Bound) {
      Kept = 0;
      for (auto& [key, font] : Fonts) {
        for (auto old = font->Texts.begin(); old != font->Texts.end();)
          old = old->second->Asked == Picture ? std::next(old) : font->Texts.erase(old);
        Kept += font->Texts.size();
      }
      Bound = std::max(MaxKept, 2 * Kept);
    }
    QString s = MakeText(f, text);
    auto laid = std::make_unique<Laid>(Laid{QStaticText(s), face.Metrics.horizontalAdvance(s), Picture});
    laid->Text.setTextFormat(Qt::PlainText);
    laid->Text.setPerformanceHint(QStaticText::AggressiveCaching);
    laid->Text.prepare(QTransform(), face.Face);
    ++Kept;
    return *face.Texts.emplace(text, std::move(laid)).first->second;
  }
};

TTextBatch::TTextBatch() : FImpl(std::make_unique<Impl>()) {}
TTextBatch::~TTextBatch() = default;

TIntPoint TTextBatch::Extent(const TFont& font, const std::string& text) {
  Impl::Font& face = FImpl->FontOf(font);
  return {FImpl->TextOf(font, face, text).Width, face.Metrics.height()};
}

void TTextBatch::Add(const TFont& font, int x, int y, const std::string& text) {
  if (text.empty()) return;
  Impl::Font& face = FImpl->FontOf(font);
  FImpl->Pending.push_back({&face, &FImpl->TextOf(font, face, text), font.Color, x, y});
}

void TTextBatch::Flush() {
  if (FImpl->Pending.empty()) return;
  if (FTarget) {
    QPainter p(&ImageOf(*FTarget));
    const Impl::Font* current = nullptr;
    bool penSet = false;
    TColor colour = 0;
    for (const Impl::Item& item : FImpl->Pending) {
      if (item.Face != current) {
        current = item.Face;
        p.setFont(current->Face);
      }
      if (!penSet || item.Colour != colour) {
        colour = item.Colour;
        penSet = true;
        p.setPen(ToQColor(colour));
      }
      // QStaticText is placed by the top of its line, as the canvas places
      // a text by its cell.
      p.drawStaticText(QPoint(item.X, item.Y), item.Text->Text);
    }
  }
  FImpl->Pending.clear();
  ++FImpl->Picture;
}

}  // namespace vx::geo
