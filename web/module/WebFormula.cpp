// The formula box and the formula editor in the browser. TCanvas2d is the
// abstract formula canvas over a canvas's 2D context (the script names the
// context; texts are drawn in the page's font when the named one is
// missing); TWebFormulaEditor is the editor's keys, clicks, selection and
// history over the formula library's editing, as the desktop editor window
// has them.
#include "module/WebFormula.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "formula/model/Formula.h"
#include "formula/model/FormulaCanvas.h"
#include "formula/model/Terms.h"
#include "platform/Errors.h"
#include "platform/SymbolFont.h"
#include "platform/Text.h"
#include "platform/TypedSigns.h"

using emscripten::val;

namespace vx::web {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

// The canvas's 2D context: the script's `context` object, with the page's
// font family for faces the browser lacks.
class TCanvas2d : public TFormulaCanvas {
 public:
  TCanvas2d(val context, std::string pageFamily) : FContext(std::move(context)), FPageFamily(std::move(pageFamily)) {
    SetFont(FFont);
  }

  TFormulaFont Font() const override { return FFont; }
  void SetFont(const TFormulaFont& font) override {
    FFont = font;
    const bool symbol = SameText(font.Name, "Symbol");
    const std::string family = symbol ? std::string("serif") : "\"" + ToUtf8(font.Name) + "\"";
    FContext.set("font", std::string(font.Italic ? "italic " : "") + std::to_string(Pixels()) + "px " + family +
                             ", " + FPageFamily + ", serif");
  }
  TTextSize TextExtent(std::string_view text) override {
    val m = FContext.call<val>("measureText", Shown(text));
    return {static_cast<int>(std::lround(m["width"].as<double>())), LineHeight(m)};
  }
  void TextOut(int x, int y, std::string_view text) override {
    const std::string shown = Shown(text);
    val m = FContext.call<val>("measureText", shown);
    FContext.set("fillStyle", Css(FPen));
    FContext.call<void>("fillText", shown, x, y + m["fontBoundingBoxAscent"].as<double>());
  }
  std::uint32_t PenColor() const override { return FPen; }
  void SetPenColor(std::uint32_t color) override { FPen = color; }
  void Line(int x1, int y1, int x2, int y2) override { Polyline({{x1, y1}, {x2, y2}}); }
  void Polyline(const std::vector<TFormulaPoint>& points) override {
    if (points.size() < 2) return;
    Stroke([&] {
      FContext.call<void>("moveTo", points[0].X + 0.5, points[0].Y + 0.5);
      for (size_t i = 1; i < points.size(); ++i) FContext.call<void>("lineTo", points[i].X + 0.5, points[i].Y + 0.5);
    });
  }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    // Counter-clockwise on the screen, from the ray through (x3, y3) to the ray through (x4, y4).
    const double from = std::atan2((y3 - cy) / ry, (x3 - cx) / rx), to = std::atan2((y4 - cy) / ry, (x4 - cx) / rx);
    Stroke([&] { FContext.call<void>("ellipse", cx, cy, rx, ry, 0, from, to, true); });
  }
  void FillEllipse(int x1, int y1, int x2, int y2) override {
    FContext.call<void>("beginPath");
    FContext.call<void>("ellipse", (x1 + x2) / 2.0, (y1 + y2) / 2.0, std::abs(x2 - x1) / 2.0, std::abs(y2 - y1) / 2.0,
                        0, 0, 2 * M_PI);
    FContext.set("fillStyle", Css(FPen));
    FContext.call<void>("fill");
  }
  void FillRect(int x1, int y1, int x2, int y2, std::uint32_t color) override {
    FContext.set("fillStyle", Css(color));
    FContext.call<void>("fillRect", x1, y1, x2 - x1, y2 - y1);
  }

 private:
  int Pixels() const { return std::max(1, static_cast<int>(std::lround(FFont.Size * kPixelsPerPoint))); }
  int LineHeight(const val& metrics) const {
    const val ascent = metrics["fontBoundingBoxAscent"];
    if (ascent.isUndefined()) return static_cast<int>(std::lround(Pixels() * 1.15));
    return static_cast<int>(std::ceil(ascent.as<double>() + metrics["fontBoundingBoxDescent"].as<double>()));
  }
  // The text as the browser draws it: code-page bytes, or the "Symbol" font's glyphs.
  std::string Shown(std::string_view text) const {
    if (!SameText(FFont.Name, "Symbol")) return ToUtf8(text);
    std::u32string u;
    for (unsigned char c : text) u.push_back(SymbolToUnicode(c));
    std::string out;
    for (char32_t c : u) {
      if (c < 0x80) out += static_cast<char>(c);
      else if (c < 0x800) out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
      else
        out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
  }
  static std::string Css(std::uint32_t bgr) {
    return "rgb(" + std::to_string(bgr & 0xFF) + "," + std::to_string((bgr >> 8) & 0xFF) + "," +
           std::to_string((bgr >> 16) & 0xFF) + ")";
  }
  template <class Path>
  void Stroke(Path path) {
    FContext.call<void>("beginPath");
    path();
    FContext.set("strokeStyle", Css(FPen));
    FContext.set("lineWidth", 1);
    FContext.call<void>("stroke");
  }

  val FContext;
  std::string FPageFamily;
  TFormulaFont FFont;
  std::uint32_t FPen = 0;
};

// The desktop editor's key codes.
constexpr int kVkReturn = 13, kVkEscape = 27, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;

// One formula being shown or edited. Keys: `keyDown` gets the key's code
// (Backspace 8, Delete 46, the arrows 37 to 40, letters' capitals with
// Ctrl), `type` a character typed (UTF-8); both answer "ok", "cancel" when
// Enter or Escape ends the editing, or "" otherwise.
class TWebFormula {
 public:
  TWebFormula() : FFormula(std::make_unique<TFormula>()) { FFormula->SetText(""); }

  // The markup; a text that cannot be read (nested too deep) leaves the
  // formula as it was and gives the reason ("" when the text is taken).
  std::string SetText(const std::string& textUtf8) {
    const std::string text = FromUtf8Typed(textUtf8);
    try {
      TFormula check;
      check.SetText(text);
    } catch (const EVexloError& e) {
      return ToUtf8(ErrorText(e));
    }
    FFormula->SetText(text);
    FUndo.clear();
    FRedo.clear();
    FAllSelected = false;
    return "";
  }
  std::string Text() const { return ToUtf8(FFormula->Text); }

  // The formula's size on the context in the font of `points`: {width, height}.
  val Size(val context, const std::string& family, int points) {
    TCanvas2d canvas(std::move(context), family);
    canvas.SetFontSize(points);
    int w = 0, h = 0;
    if (FFormula->Root) FFormula->GetSize(canvas, w, h);
    val out = val::object();
    out.set("width", w);
    out.set("height", h);
    return out;
  }

  // Paints the formula at (left, top), with the selection's background or the caret.
  void Paint(val context, const std::string& family, int points, int left, int top, bool caret) {
    TCanvas2d canvas(std::move(context), family);
    canvas.SetFontSize(points);
    if (!FFormula->Root) return;
    FFormula->Root->Measure(canvas);
    if (FAllSelected)
      canvas.FillRect(left - 2, top - 2, left + FFormula->Root->Width + 2, top + FFormula->Root->Height + 2,
                      kSelectionColor);
    FFormula->Root->Paint(canvas, left, top);
    if (caret && !FAllSelected) FFormula->DrawCaret(canvas);
  }

  // Characters typed (UTF-8); one the code page lacks types nothing.
  std::string Type(const std::string& textUtf8) {
    std::string result;
    for (size_t i = 0; i < textUtf8.size() && result.empty();) {
      size_t n = 1;
      while (i + n < textUtf8.size() && (static_cast<unsigned char>(textUtf8[i + n]) & 0xC0) == 0x80) ++n;
      const std::string one = textUtf8.substr(i, n);
      i += n;
      const std::string byte = FromUtf8(one);
      if (byte.size() != 1 || (byte == "?" && one != "?")) continue;
      Guarded([&] { result = KeyPress(byte[0]); });
    }
    return result;
  }

  std::string KeyDown(int key, bool ctrl) {
    std::string result;
    Guarded([&] { result = Down(key, ctrl); });
    return result;
  }

  void Insert(int kind) {
    Guarded([&] {
      DropSelection(true);
      FFormula->InsertStructure(kind);
    });
  }

  void ClickAt(val context, const std::string& family, int points, int x, int y) {
    DropSelection(false);
    TCanvas2d canvas(std::move(context), family);
    canvas.SetFontSize(points);
    if (!FFormula->Root) return;
    FFormula->Root->Measure(canvas);
    FFormula->Root->ClickAt(x, y, canvas);
    FFormula->SyncCaretPath();
  }

  bool AllSelected() const { return FAllSelected; }

 private:
  static constexpr std::uint32_t kSelectionColor = 0xF7E3CC;  // behind the selected formula, as on the desktop

  struct TSnapshot {
    std::string Text;
    std::vector<int> Caret;  // the way from the root to the caret's term, then its Pos
  };

  std::string KeyPress(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 32 && c != 0x7F) DropSelection(true);  // typing replaces the selected formula
    switch (c) {
      case 'e':
      case 'E': c = 0xE6; break;  // the constant e: e is never a variable
      case '[': c = '{'; break;   // brackets belong to the markup
      case ']': c = '}'; break;
      case '<': c = 0xE0; break;
      case '>': c = 0xE1; break;
      default: break;
    }
    switch (c) {
      case '\\': FFormula->InsertStructure(kInsertSqrt); break;
      case '^': FFormula->InsertStructure(kInsertPower); break;
      case '/': FFormula->InsertStructure(kInsertDrob); break;
      case kVkReturn: return "ok";
      case kVkEscape: return "cancel";
      default:
        if (FFormula->Current) FFormula->Current->TypeChar(static_cast<char>(c));
        break;
    }
    return "";
  }

  std::string Down(int key, bool ctrl) {
    if (key == kVkReturn) return "ok";
    if (key == kVkEscape) return "cancel";
    if (ctrl && key == 'A') {
      FAllSelected = !FFormula->Text.empty();
      return "";
    }
    const bool erase = key == kKeyBackspace || key == kKeyDelete;
    const bool moves = key == kVkLeft || key == kVkUp || key == kVkRight || key == kVkDown;
    if ((erase || moves || (ctrl && (key == 'Z' || key == 'Y'))) && DropSelection(erase) && erase) return "";
    if (ctrl && key == 'Z') {
      StepHistory(FUndo, FRedo);
      return "";
    }
    if (ctrl && key == 'Y') {
      StepHistory(FRedo, FUndo);
      return "";
    }
    TTerm* current = FFormula->Current;
    if (!current || ctrl) return "";
    if (key == kVkLeft || key == kVkUp) current->CaretLeft();
    else if (key == kVkRight || key == kVkDown) current->CaretRight();
    else current->KeyDown(key);
    return "";
  }

  template <class Edit>
  void Guarded(Edit edit) {
    TSnapshot before = Snapshot();
    FHistoryMoved = false;
    try {
      edit();
    } catch (const EVexloError&) {
      // An edit refused (the formula would nest too deep): nothing changed.
    }
    if (!FHistoryMoved && FFormula->Text != before.Text) {
      FUndo.push_back(std::move(before));
      FRedo.clear();
    }
    FHistoryMoved = false;
  }

  TSnapshot Snapshot() const {
    TSnapshot s{FFormula->Text, {}};
    const TTerm* current = FFormula->Current;
    for (const TTerm* t = current; t && t->Parent; t = t->Parent)
      s.Caret.insert(s.Caret.begin(), t->Parent->IndexOfPart(t));
    s.Caret.push_back(current ? current->Pos : 0);
    return s;
  }

  void StepHistory(std::vector<TSnapshot>& from, std::vector<TSnapshot>& to) {
    if (from.empty()) return;
    to.push_back(Snapshot());
    const TSnapshot s = std::move(from.back());
    from.pop_back();
    FFormula->SetText(s.Text);
    TTerm* t = FFormula->Root.get();
    for (size_t i = 0; t && i + 1 < s.Caret.size(); ++i) t = t->Part(s.Caret[i]);
    if (t && !s.Caret.empty()) {
      t->Pos = s.Caret.back();
      FFormula->SetCurrent(t);
      FFormula->SyncCaretPath();
    }
    FHistoryMoved = true;
  }

  bool DropSelection(bool remove) {
    if (!FAllSelected) return false;
    FAllSelected = false;
    if (remove) FFormula->SetText("");
    return true;
  }

  std::unique_ptr<TFormula> FFormula;
  std::vector<TSnapshot> FUndo, FRedo;
  bool FAllSelected = false;
  bool FHistoryMoved = false;
};

// The markup of a formula read back whole, or "" when the text is not one
// ("[sqrt(2)]" reads as another formula): what Frm accepts.
bool ReadsWholeText(const std::string& textUtf8) {
  TFormula f;
  const std::string text = FromUtf8Typed(textUtf8);
  try {
    f.SetText(text);
  } catch (const EVexloError&) {
    return false;
  }
  return ReadsWhole(f, text);
}

}  // namespace

void BindFormula() {
  emscripten::class_<TWebFormula>("Formula")
      .constructor<>()
      .function("setText", &TWebFormula::SetText)
      .function("text", &TWebFormula::Text)
      .function("size", &TWebFormula::Size)
      .function("paint", &TWebFormula::Paint)
      .function("type", &TWebFormula::Type)
      .function("keyDown", &TWebFormula::KeyDown)
      .function("insert", &TWebFormula::Insert)
      .function("clickAt", &TWebFormula::ClickAt)
      .function("allSelected", &TWebFormula::AllSelected);
  emscripten::function("readsWhole", &ReadsWholeText);
  emscripten::constant("insertDrob", kInsertDrob);
  emscripten::constant("insertSkob", kInsertSkob);
  emscripten::constant("insertModul", kInsertModul);
  emscripten::constant("insertSqrt", kInsertSqrt);
  emscripten::constant("insertPower", kInsertPower);
}

}  // namespace vx::web
