/*
 * Turns criteria text into a list of needs, turns needs back into text, and decides which needs a
 * scene leaves unmet. Text passes through Words, which evens out spelling, and then ParseNeed,
 * which makes one need from one line. NeedsOfScene goes the other way, from a model's bodies to
 * needs that NeedLine can write in the form the parser reads. For grading, BodyMeets compares one
 * body with one need, and UnmetNeeds shares the bodies out among the needs. Reading and writing
 * use the same word tables, so a changed entry affects both.
 */
#include "space/model/SolidCriteria.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "common/model/Criteria.h"
#include "platform/Text.h"
#include "platform/Types.h"

namespace vx::space {

namespace {

constexpr double kModelTolerance = 1;   // what make-criteria allows a size
constexpr int kHexChannelTolerance = 16;
constexpr int kNameChannelDistance = 48;  // a model's colour that close gets the name
constexpr int kMaxSides = 1000;

struct TKindWord {
  const char* Utf8;
  int Kind;
};
// The first word of a kind is the one written back.
const TKindWord kKinds[] = {
    {"куб", kKindCube},         {"тетраэдр", kKindTetrahedron}, {"пирамида", kKindPyramid},
    {"призма", kKindPrism},     {"параллелепипед", kKindParallelepiped},
    {"конус", kKindConus},      {"цилиндр", kKindCilinder},    {"шар", kKindSphere},
    {"сфера", kKindSphere}};

struct TSizeWord {
  const char* Utf8;
  TBodySize Size;
};
// "радиус" has two rows because the base radius and a body's own radius are different sizes with
// one word. ParseNeed picks the row whose size the kind has.
const TSizeWord kSizes[] = {{"ребро", TBodySize::Edge},   {"радиус", TBodySize::BaseRadius},
                            {"радиус", TBodySize::Radius}, {"высота", TBodySize::Height},
                            {"длина", TBodySize::Length},  {"ширина", TBodySize::Width}};

struct TColorName {
  const char* Utf8;  // as shown to the pupil
  std::uint32_t Rgb;  // 0xRRGGBB
};
// The order settles ties: of two names equally near to a colour, NearestName keeps the earlier.
const TColorName kColors[] = {
    {"красный", 0xFF0000}, {"оранжевый", 0xFF8000},  {"жёлтый", 0xFFFF00},     {"зелёный", 0x00A000},
    {"голубой", 0x00C0FF}, {"синий", 0x0000FF},      {"фиолетовый", 0x8000FF}, {"розовый", 0xFF80C0},
    {"коричневый", 0x804000}, {"белый", 0xFFFFFF},   {"серый", 0x808080},      {"чёрный", 0x000000}};

// The tables hold red in the high byte, while system colours hold it in the low one: 0xFF8000
// becomes 0x000080FF. The shifted arguments still carry the higher channels, so RGBColor has to
// keep just the low byte of each.
std::uint32_t FromRgb(std::uint32_t rgb) { return RGBColor(int(rgb >> 16), int(rgb >> 8), int(rgb)); }

// The largest difference in a single channel: 0xFF8000 against 0xF08010 differs by 15, 0 and 16,
// which gives 16.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

// Leaving out the square root does not change which colour is nearest, and the largest result, 3 *
// 255 * 255 = 195075, fits an int.
int SquaredDistance(std::uint32_t a, std::uint32_t b) {
  const int r = GetRValue(a) - GetRValue(b), g = GetGValue(a) - GetGValue(b), bl = GetBValue(a) - GetBValue(b);
  return r * r + g * g + bl * bl;
}

// The name nearest to a colour (index into kColors).
std::size_t NearestName(std::uint32_t color) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < std::size(kColors); ++i)
    if (SquaredDistance(color, FromRgb(kColors[i].Rgb)) < SquaredDistance(color, FromRgb(kColors[best].Rgb)))
      best = i;
  return best;
}

std::string ColorText(const TColorNeed& c) {
  // A named need holds the table's own colour, so the nearest name is the one it was made from, at
  // distance 0.
  if (c.Named) return Cp(kColors[NearestName(c.Color)].Utf8);
  // Exactly "#", six digits and the closing zero.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c.Color), GetGValue(c.Color), GetBValue(c.Color));
  return buf;
}

std::string KindText(int kind) {
  for (const TKindWord& k : kKinds)
    if (k.Kind == kind) return Cp(k.Utf8);
  // An empty text marks a kind without a word; NeedsOfScene relies on this to skip such bodies.
  return {};
}

std::string SizeText(TBodySize size) {
  for (const TSizeWord& s : kSizes)
    if (s.Size == size) return Cp(s.Utf8);
  return {};
}

bool HasSize(int kind, TBodySize size) {
  const std::vector<TBodySize> sizes = SizesOfKind(kind);
  return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

// The words of a line: lower case, "ё" read as "е", commas as blanks.
std::vector<std::string> Words(std::string_view line) {
  const std::string yo = Cp("ё"), ye = Cp("е");
  std::string text = ReplaceAll(AnsiLowerCase(line), yo, ye);
  // A comma therefore cannot be a decimal separator: "12,5" becomes the words "12" and "5", and
  // the "5" is then refused as an unknown size.
  std::replace(text.begin(), text.end(), ',', ' ');
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    std::size_t j = i;
    while (j < text.size() && static_cast<unsigned char>(text[j]) > ' ') ++j;
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

// Reads one line's words into a need; `fail` raises the author's error.
TBodyNeed ParseNeed(const std::vector<std::string>& w, const std::function<void(const std::string&)>& fail) {
  // The caller must pass at least one word, since w[0] is read unchecked. The steps after a failed
  // check count on `fail` not returning; `*size`, for instance, is used right after one.
  TBodyNeed need;
  std::size_t i = 0;
  // Takes the word at i as a number of 0 or more and steps past it. Finiteness is tested after the
  // cast to double, because a long double may hold a value that a double cannot.
  auto number = [&](const char* whatUtf8) {
    long double v = 0;
    if (i >= w.size() || !TryParseReal(w[i], v) || !std::isfinite(double(v)) || v < 0)
      fail(Cp(whatUtf8) + Cp(": ожидается число") + (i < w.size() ? Cp(" вместо «") + Printable(w[i], 40) + Cp("»") : ""));
    ++i;
    return double(v);
  };
  for (const TKindWord& k : kKinds)
    if (w[0] == Cp(k.Utf8)) need.Kind = k.Kind;
  if (need.Kind == 0) fail(Cp("неизвестное тело «") + Printable(w[0], 40) + Cp("»"));
  i = 1;
  // For "призма 6" this stores 6 and leaves i at the word after it. Other kinds keep Sides at 0,
  // which BodyMeets takes as nothing to compare.
  if (need.Kind == kKindPyramid || need.Kind == kKindPrism) {
    long long n = 0;
    if (i >= w.size() || !TryParseInt(w[i], n) || n < 3 || n > kMaxSides)
      fail(Cp("после «") + w[0] + Cp("» ожидается число сторон основания, от 3"));
    need.Sides = int(n);
    ++i;
  }
  // After the kind, sizes and the colour may come in any order; every pass consumes one of them
  // whole.
  while (i < w.size()) {
    const std::string word = w[i++];
    if (word == Cp("цвет")) {
      if (need.Color || i >= w.size()) fail(Cp("цвет указан дважды или не указан"));
      const std::string c = w[i++];
      long long rgb = 0;
      // Words has already lowered the case, so a to f are enough. The length of 7 limits the value
      // to 0xFFFFFF, and stoll cannot fail on what passes this test.
      if (c.size() == 7 && c[0] == '#' && c.find_first_not_of("0123456789abcdef", 1) == std::string::npos) {
        rgb = std::stoll(c.substr(1), nullptr, 16);
        need.Color = TColorNeed{FromRgb(std::uint32_t(rgb)), false};
        continue;
      }
      // The table's names keep their "ё", so they get the replacement that Words gave the line;
      // otherwise "жёлтый" would not match.
      for (const TColorName& n : kColors)
        if (c == ReplaceAll(Cp(n.Utf8), Cp("ё"), Cp("е"))) need.Color = TColorNeed{FromRgb(n.Rgb), true};
      if (!need.Color) fail(Cp("неизвестный цвет «") + Printable(c, 40) + Cp("»"));
      continue;
    }
    std::optional<TBodySize> size;
    for (const TSizeWord& s : kSizes)
      if (word == Cp(s.Utf8) && HasSize(need.Kind, s.Size)) size = s.Size;
    if (!size) fail(Cp("у тела «") + KindText(need.Kind) + Cp("» нет размера «") + Printable(word, 40) + Cp("»"));
    if (i < w.size() && w[i] == Cp("основания")) ++i;
    // number() moves i past the value: for "высота 120 ±2" i now stands at "±2". Without a
    // tolerance the 0.5 stays.
    TSizeNeed s{*size, number("размер"), 0.5};
    // A tolerance: "±2", "± 2", "+-2" or "+- 2".
    const std::string pm = Cp("±");
    if (i < w.size() && (w[i].rfind(pm, 0) == 0 || w[i].rfind("+-", 0) == 0)) {
      // "+-" takes two bytes, while the length of "±" depends on the code page, hence pm.size().
      // An empty rest means the number is the next word, as in "± 2".
      const std::string rest = w[i].substr(w[i][0] == '+' ? 2 : pm.size());
      ++i;
      long double t = 0;
      if (rest.empty()) s.Tolerance = number("допуск");
      else if (TryParseReal(rest, t) && t >= 0 && std::isfinite(double(t))) s.Tolerance = double(t);
      else fail(Cp("допуск: ожидается число вместо «") + Printable(rest, 40) + Cp("»"));
    }
    for (const TSizeNeed& old : need.Sizes)
      if (old.Size == s.Size) fail(Cp("размер «") + word + Cp("» указан дважды"));
    need.Sizes.push_back(s);
  }
  return need;
}

// The 1e-9 absorbs rounding in the measurement: with 120 ±2, a measured 122.0000000001 still fits.
bool SizeFits(double measured, const TSizeNeed& s) { return std::abs(measured - s.Value) <= s.Tolerance + 1e-9; }

bool SizesFit(const TObject3D& body, const TBodyNeed& need, bool swapBase) {
  // The need is copied, so the swap leaves the caller's list alone. With swapBase a length of 80
  // and a width of 50 are compared with the body's width and length, both exchanged together.
  for (TSizeNeed s : need.Sizes) {
    if (swapBase && s.Size == TBodySize::Length) s.Size = TBodySize::Width;
    else if (swapBase && s.Size == TBodySize::Width) s.Size = TBodySize::Length;
    if (!SizeFits(MeasureSize(body, s.Size), s)) return false;
  }
  return true;
}

}  // namespace

std::vector<TBodyNeed> ParseSolidCriteria(std::string_view text, const std::string& path) {
  std::vector<TBodyNeed> needs;
  const std::vector<std::string> lines = SplitLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string line = Trim(lines[n]);
    if (line.empty() || line[0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      // Skipped lines count too, so the number is the line's place in the text.
      BadCriteria(path, Cp("строка ") + std::to_string(n + 1) + ": " + why + ".");
    };
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;  // commas alone
    needs.push_back(ParseNeed(words, fail));
  }
  if (needs.empty()) BadCriteria(path, Cp("в нём нет ни одного тела."));
  return needs;
}

std::string NeedSummary(const TBodyNeed& need) {
  std::string out = KindText(need.Kind);
  if (need.Sides) out += " " + std::to_string(need.Sides);
  for (const TSizeNeed& s : need.Sizes) out += ", " + SizeText(s.Size) + " " + FormatReal(s.Value);
  if (need.Color) out += Cp(", цвет ") + ColorText(*need.Color);
  return out;
}

std::string NeedLine(const TBodyNeed& need) {
  std::string out = KindText(need.Kind);
  if (need.Sides) out += " " + std::to_string(need.Sides);
  for (const TSizeNeed& s : need.Sizes)
    out += ", " + SizeText(s.Size) + " " + FormatReal(s.Value) + " " + Cp("±") + FormatReal(s.Tolerance);
  if (need.Color) out += Cp(", цвет ") + ColorText(*need.Color);
  return out;
}

std::vector<TBodyNeed> NeedsOfScene(const TSpaceScene& model) {
  std::vector<TBodyNeed> needs;
  for (const auto& body : model.Bodies()) {
    const int kind = body->Kind;
    if (KindText(kind).empty()) continue;  // a polyhedron read from a file has no name
    TBodyNeed need{kind, SideCountOf(*body), {}, std::nullopt};
    // ParseNeed demands a side count for these two kinds, so a line written without one could not
    // be read back.
    if ((kind == kKindPyramid || kind == kKindPrism) && need.Sides == 0) continue;
    // Rounding moves a size by at most 0.5, so the model still fits its own criteria: 79.6 is
    // written as 80 ±1.
    for (TBodySize s : SizesOfKind(kind))
      need.Sizes.push_back({s, std::nearbyint(MeasureSize(*body, s)), kModelTolerance});
    const std::uint32_t color = body->Color.ToSystem();
    const std::uint32_t named = FromRgb(kColors[NearestName(color)].Rgb);
    // The name is chosen by squared distance but accepted by channel distance. 0xF01010 is 16 away
    // from red at most, so it becomes "красный" and the table's colour replaces the model's.
    need.Color = ChannelDistance(color, named) <= kNameChannelDistance ? TColorNeed{named, true}
                                                                        : TColorNeed{color, false};
    needs.push_back(need);
  }
  return needs;
}

bool BodyMeets(const TObject3D& body, const TBodyNeed& need) {
  if (body.Kind != need.Kind) return false;
  if (need.Sides && SideCountOf(body) != need.Sides) return false;
  if (need.Color) {
    const std::uint32_t color = body.Color.ToSystem();
    // For a name both colours are reduced to their nearest names, so a body far from the pure
    // colour still fits while no other name is nearer.
    const bool fits = need.Color->Named ? NearestName(color) == NearestName(need.Color->Color)
                                        : ChannelDistance(color, need.Color->Color) <= kHexChannelTolerance;
    if (!fits) return false;
  }
  return SizesFit(body, need, false) || (body.Kind == kKindParallelepiped && SizesFit(body, need, true));
}

std::vector<TBodyNeed> UnmetNeeds(const TSpaceScene& scene, const std::vector<TBodyNeed>& needs) {
  // The largest matching of needs to bodies, by augmenting paths.
  std::vector<std::vector<std::size_t>> fits(needs.size());
  for (std::size_t n = 0; n < needs.size(); ++n)
    for (std::size_t b = 0; b < scene.Count(); ++b)
      if (BodyMeets(*scene.Body(b), needs[n])) fits[n].push_back(b);
  constexpr std::size_t kFree = std::size_t(-1);
  std::vector<std::size_t> owner(scene.Count(), kFree);
  std::vector<char> seen;
  // Tries to give need n a body, asking a body's present owner to move to another if necessary.
  // Say need 0 fits bodies 0 and 1, and need 1 fits body 0 alone: need 0 takes body 0 first, then
  // need 1 makes it move to body 1, and both are met.
  std::function<bool(std::size_t)> augment = [&](std::size_t n) {
    for (std::size_t b : fits[n]) {
      if (seen[b]) continue;
      // Marked before the recursion, so that needs wanting the same bodies cannot call each other
      // without end.
      seen[b] = 1;
      if (owner[b] == kFree || augment(owner[b])) {
        // Owners change only once the whole chain has succeeded; a failed attempt leaves the
        // earlier assignments as they were.
        owner[b] = n;
        return true;
      }
    }
    return false;
  };
  std::vector<TBodyNeed> unmet;
  for (std::size_t n = 0; n < needs.size(); ++n) {
    // The marks hold for one search; left over from the last need, they would hide bodies that can
    // still be freed.
    seen.assign(scene.Count(), 0);
    if (!augment(n)) unmet.push_back(needs[n]);
  }
  return unmet;
}

std::string SolidsRightVerdict() { return Cp("Тела построены верно"); }

std::string SolidsWrongVerdict(const std::vector<TBodyNeed>& unmet) {
  std::string out = Cp("Не найдено: ");
  for (std::size_t i = 0; i < unmet.size(); ++i) out += (i ? "; " : "") + NeedSummary(unmet[i]);
  return out;
}

}  // namespace vx::space
