#include "geometry/board/GeoDrawText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

// Above this many texts kept, the store starts afresh.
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
  struct Font {
    QFont Face;
    QFontMetrics Metrics;
    int Ascent;
  };
  struct Laid {
    QStaticText Text;
    int Width;
  };
  struct Item {
    const Font* Face;
    const Laid* Text;
    TColor Colour;
    int X, Y;
  };

  std::unordered_map<std::string, std::unique_ptr<Font>> Fonts;
  std::unordered_map<std::string, std::unique_ptr<Laid>> Texts;
  std::vector<Item> Pending;
  // The last font asked for, to skip the key for runs of one font.
  TFont LastFont;
  const Font* Last = nullptr;

  const Font& FontOf(const TFont& f) {
    if (Last && f.Name == LastFont.Name && f.Height == LastFont.Height && f.Bold == LastFont.Bold &&
        f.Italic == LastFont.Italic && f.Underline == LastFont.Underline && f.StrikeOut == LastFont.StrikeOut)
      return *Last;
    auto& slot = Fonts[FontKey(f)];
    if (!slot) {
      QFont face = MakeFont(f);
      QFontMetrics metrics(face);
      slot.reset(new Font{face, metrics, metrics.ascent()});
    }
    LastFont = f;
    Last = slot.get();
    return *slot;
  }

  const Laid& TextOf(const TFont& f, const Font& face, const std::string& text) {
    std::string key = FontKey(f) + '\x02' + text;
    auto it = Texts.find(key);
    if (it != Texts.end()) return *it->second;
    if (Texts.size() >= MaxKept && Pending.empty()) Texts.clear();
    QString s = MakeText(f, text);
    auto laid = std::make_unique<Laid>(Laid{QStaticText(s), face.Metrics.horizontalAdvance(s)});
    laid->Text.setTextFormat(Qt::PlainText);
    laid->Text.setPerformanceHint(QStaticText::AggressiveCaching);
    laid->Text.prepare(QTransform(), face.Face);
    return *Texts.emplace(std::move(key), std::move(laid)).first->second;
  }
};

TTextBatch::TTextBatch() : FImpl(std::make_unique<Impl>()) {}
TTextBatch::~TTextBatch() = default;

TIntPoint TTextBatch::Extent(const TFont& font, const std::string& text) {
  const Impl::Font& face = FImpl->FontOf(font);
  return {FImpl->TextOf(font, face, text).Width, face.Metrics.height()};
}

void TTextBatch::Add(const TFont& font, int x, int y, const std::string& text) {
  if (text.empty()) return;
  const Impl::Font& face = FImpl->FontOf(font);
  FImpl->Pending.push_back({&face, &FImpl->TextOf(font, face, text), font.Color, x, y});
}

void TTextBatch::Flush() {
  if (FImpl->Pending.empty()) return;
  if (FTarget) {
    QPainter p(&ImageOf(*FTarget));
    const Impl::Font* current = nullptr;
    for (const Impl::Item& item : FImpl->Pending) {
      if (item.Face != current) {
        current = item.Face;
        p.setFont(current->Face);
      }
      p.setPen(ToQColor(item.Colour));
      // QStaticText is placed by the top of its line, as the canvas places
      // a text by its cell.
      p.drawStaticText(QPoint(item.X, item.Y), item.Text->Text);
    }
  }
  FImpl->Pending.clear();
}

}  // namespace vx::geo
