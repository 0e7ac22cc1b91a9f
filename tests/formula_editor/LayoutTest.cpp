// Layout and painting of the terms on a canvas with exact metrics (12 points:
// a character 12 wide, italic 13, every text 24 high; 9 points for the
// smaller parts: 9 wide, 18 high).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeCanvas.h"
#include "formula/model/Formula.h"

namespace vx {
namespace {

using test::DrawnLine;
using test::FakeCanvas;

struct SizeCase {
  std::string markup;
  int w, h, c;  // the root's Width, Height, Center
};

TEST(Layout, SizesOfTheStructuresFollowTheirFormulas) {
  const std::vector<SizeCase> cases = {
      {"[]", 12, 24, 12},                        // empty: H = "gG", W = C = H / 2
      {"[2x]", 12 + 13, 24, 12},                 // upright digit, italic letter
      {"[x2]", 13 + 8, 24, 12},                  // subscript digit at 2/3 of 12 points
      {"[sin]", 36, 24, 12},                     // a reserved word is upright
      {"[a*b-c=d]", 13 + 12 + 13 + 12 + 13 + 12 + 13, 24, 12},
      {"[\xE6\xE8]", 13 + 14, 24, 12},           // e italic, pi in "Symbol"
      {"[   ]", 12, 24, 12},                     // blank text: like an empty sequence
      {"[drob[1][22]]", 24 + 4, 48, 24},         // wider part + 4; bar under the numerator
      {"[skob[x]]", 13 + 10, 24, 12},
      {"[modl[x]]", 13 + 6, 24, 12},
      {"[vect[x]]", 13, 25, 12},
      {"[sqrt[][x]]", 9 + 13 + 10, 26, 14},      // the empty degree still takes its room
      {"[powr[x][2]]", 13 + 9, 18 + 24 - 9, 18 - 9 + 12},
      {"[indx[a][1]]", 13 + 9, 18 + 24 - 9, 12},
      {"[loga[2][x]]", 9 + 36 + 13, 33, 12},    // up = down = 12; base reaches k + up + 9
      {"[intg[0][1][x]]", 9 + 13, 18 + 18 + 24, 18 + 12},
      {"[syst[[x=1]][[y]]]", 37 + 6, 48, 24},
      {"[syst]", 6, 0, 0},                       // no rows
      {"[x][drob[1][2]]", 13 + 16, 48, 24},      // aligned on the largest centre
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    TFormula f;
    f.SetText(c.markup);
    FakeCanvas canvas;
    int w = 0, h = 0;
    f.GetSize(canvas, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(f.Root->Center, c.c);
    EXPECT_EQ(canvas.Font().Size, 12) << "the canvas font comes back";
  }
}

// Where the parts stand once painted at (0, 0), and the lines drawn.
TEST(Layout, PaintPlacesThePartsAndDrawsTheSigns) {
  struct Place {
    std::string markup;
    std::vector<std::vector<int>> partLeftTop;  // Left, Top of each part of the first element
  };
  const std::vector<Place> places = {
      // The narrower denominator is centred under the numerator.
      {"[drob[1][22]]", {{8, 0}, {2, 25}}},
      {"[skob[x]]", {{5, 0}}},
      {"[modl[x]]", {{3, 0}}},
      {"[vect[x]]", {{0, 1}}},
      // The degree stands above the tick, the radicand under the bar.
      {"[sqrt[][x]]", {{1, 14 - 18}, {18, 2}}},
      {"[powr[x][2]]", {{0, 9}, {13, 0}}},
      {"[indx[a][1]]", {{0, 0}, {13, 12}}},
      {"[loga[2][x]]", {{36, 15}, {45, 0}}},
      {"[intg[0][1][x]]", {{0, 42}, {0, 0}, {9, 18}}},
      {"[syst[[x=1]][[y]]]", {{6, 0}, {6, 24}}},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.markup);
    TFormula f;
    f.SetText(p.markup);
    FakeCanvas canvas;
    f.Root->Measure(canvas);
    f.Root->Paint(canvas, 0, 0);
    TTerm* s = f.Root->Part(1);
    ASSERT_EQ(s->Count(), static_cast<int>(p.partLeftTop.size()));
    for (int i = 1; i <= s->Count(); ++i) {
      EXPECT_EQ(s->Part(i)->Left, p.partLeftTop[static_cast<size_t>(i - 1)][0]) << "part " << i;
      EXPECT_EQ(s->Part(i)->Top, p.partLeftTop[static_cast<size_t>(i - 1)][1]) << "part " << i;
    }
  }

  TFormula f;
  FakeCanvas canvas;
  f.SetText("[drob[1][22]]");
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  // The bar runs 2 pixels short of each side.
  EXPECT_EQ(canvas.Lines, (std::vector<DrawnLine>{{2, 24, 26, 24, 0}}));

  canvas.Clear();
  f.SetText("[sqrt[][x]]");
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  ASSERT_EQ(canvas.Polylines.size(), 1u);
  EXPECT_EQ(canvas.Polylines[0],
            (std::vector<TFormulaPoint>{{4, 14}, {11, 14}, {13, 24}, {15, 0}, {31, 0}, {31, 1}}));

  canvas.Clear();
  f.SetText("[modl[x]]");
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  EXPECT_EQ(canvas.Lines, (std::vector<DrawnLine>{{1, 0, 1, 24, 0}, {17, 0, 17, 24, 0}}));

  canvas.Clear();
  f.SetText("[skob[x]]");
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  EXPECT_EQ(canvas.Arcs, (std::vector<DrawnLine>{{0, 0, 10, 24, 0}, {13, 0, 23, 24, 0}}));

  canvas.Clear();
  f.SetText("[intg[0][1][x]]");
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  EXPECT_EQ(canvas.Arcs, (std::vector<DrawnLine>{{1, 18, 7, 24, 0}, {1, 36, 7, 42, 0}}));
  EXPECT_EQ(canvas.Lines, (std::vector<DrawnLine>{{1, 21, 7, 39, 0}}));
}

TEST(Layout, SmallPartsPaintAtTheirOwnSize) {
  TFormula f;
  f.SetText("[powr[x][2]]");
  FakeCanvas canvas;
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  ASSERT_EQ(canvas.Texts.size(), 2u);
  EXPECT_EQ(canvas.Texts[0].Font.Size, 12);
  EXPECT_EQ(canvas.Texts[1].Font.Size, 9);
  EXPECT_EQ(canvas.Font().Size, 12);
}

TEST(Layout, TallElementAlignedLowerReachesBelowTheSequence) {
  TFormula f;
  f.SetText("[powr[x][2]][indx[a][drob[1][2]]]");
  FakeCanvas canvas;
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  TTerm* power = f.Root->Part(1);
  TTerm* index = f.Root->Part(2);
  EXPECT_EQ(f.Root->Center, 21);
  EXPECT_EQ(f.Root->Height, 42);  // the largest element height
  EXPECT_EQ(power->Top, 0);
  EXPECT_EQ(index->Top, 21 - 12);
  EXPECT_GT(index->Top + index->Height, f.Root->Height);
}

std::string Glyphs(const FakeCanvas& canvas) {
  // Each drawn text as TEXT@X,Y with /i for italic and :SIZE when not 12.
  std::string out;
  for (const auto& t : canvas.Texts) {
    out += (out.empty() ? "" : " ") + t.Text + "@" + std::to_string(t.X) + "," + std::to_string(t.Y);
    if (t.Font.Italic) out += "/i";
    if (t.Font.Size != 12) out += ":" + std::to_string(t.Font.Size);
    if (t.Font.Name == "Symbol") out += ":Symbol";
  }
  return out;
}

TEST(Layout, TypedTextGlyphs) {
  struct GlyphCase {
    std::string text;
    std::string drawn;
  };
  const std::vector<GlyphCase> cases = {
      {"[x2]", "x@0,0/i 2@13,8:8"},  // small 2, lower by 24 - 16
      {"[2x]", "2@0,0 x@12,0/i"},
      {"[sin(x)]", "s@0,0 i@12,0 n@24,0 (@36,0 x@48,0/i )@61,0"},
      {"[sinx]", "s@0,0 i@12,0 n@24,0 x@36,0/i"},
      {"[arcsin]", "a@0,0 r@12,0 c@24,0 s@36,0 i@48,0 n@60,0"},
      {"[\xE6{1}]", "e@0,0/i [@13,0 1@25,0 ]@37,0"},
      {"[\xE0\xE1]", "<@0,0 >@12,0"},
      {"[\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF]",
       "\xCE@0,-2:Symbol p@14,-2:Symbol \xB3@28,-2:Symbol \xA3@42,-2:Symbol \xB9@56,-2:Symbol "
       "\xA5@70,-2:Symbol D@84,-2:Symbol \xAE@98,-2:Symbol \xBB@112,-2:Symbol"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TFormula f;
    f.SetText(c.text);
    FakeCanvas canvas;
    f.Root->Measure(canvas);
    f.Root->Paint(canvas, 0, 0);
    EXPECT_EQ(Glyphs(canvas), c.drawn);
    EXPECT_EQ(canvas.Font(), FakeCanvas().Font()) << "the font comes back";
  }
}

TEST(Layout, TimesMinusAndEqualsAreDrawn) {
  TFormula f;
  f.SetText("[a*b-c=d]");
  FakeCanvas canvas;
  canvas.SetPenColor(0x123456);
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  EXPECT_EQ(Glyphs(canvas), "a@0,0/i b@25,0/i c@50,0/i d@75,0/i");
  // The dot at the centre of the cell of "*" (x 13..25), in the pen colour.
  EXPECT_EQ(canvas.Ellipses, (std::vector<DrawnLine>{{18, 11, 20, 13, 0x123456}}));
  // "-" as wide as "+" less a pixel at each end; "=" two such lines 24 / 8 from the middle.
  EXPECT_EQ(canvas.Lines, (std::vector<DrawnLine>{{39, 12, 49, 12, 0x123456},
                                                  {64, 9, 74, 9, 0x123456},
                                                  {64, 15, 74, 15, 0x123456}}));
}

TEST(Layout, PlaceholderOnlyInTheEditor) {
  TFormula f;
  f.SetText("[]");
  FakeCanvas canvas;
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  EXPECT_TRUE(canvas.Rects.empty());
  EXPECT_TRUE(canvas.Texts.empty());

  f.Editing = true;
  f.Root->Paint(canvas, 0, 0);
  EXPECT_EQ(canvas.Rects, (std::vector<DrawnLine>{{3, 8, 9, 16, 0}}));

  canvas.Clear();
  f.SetText("[drob[][]]");
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 10, 20);
  EXPECT_EQ(canvas.Rects.size(), 2u) << "both empty parts";
}

// Every empty part shows the same mark, sized by the part's own font: the
// exponent's smaller than the base's, a typed blank like an empty part.
TEST(Layout, EmptyPartsLookAlike) {
  TFormula f;
  f.Editing = true;
  f.SetText("[powr[][]]");
  FakeCanvas canvas;
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  ASSERT_EQ(canvas.Rects.size(), 2u);
  const DrawnLine& base = canvas.Rects[0];
  const DrawnLine& exponent = canvas.Rects[1];
  EXPECT_EQ(base.Color, exponent.Color);
  EXPECT_LT(exponent.X2 - exponent.X1, base.X2 - base.X1);
  EXPECT_LT(exponent.Y2 - exponent.Y1, base.Y2 - base.Y1);
  // Each in the middle of its part's room.
  const TTerm& e = *f.Root->Part(1)->Part(2);
  EXPECT_NEAR((exponent.X1 + exponent.X2) / 2.0, e.Left + e.Width / 2.0, 1.0);
  EXPECT_NEAR((exponent.Y1 + exponent.Y2) / 2.0, e.Top + e.Height / 2.0, 1.0);

  f.SetText("");
  f.Current->TypeChar(' ');
  canvas.Clear();
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  EXPECT_EQ(canvas.Rects, (std::vector<DrawnLine>{{3, 8, 9, 16, 0}})) << "a blank text shows the empty mark";
  EXPECT_TRUE(canvas.Texts.empty());
}

TEST(Layout, CaretMarks) {
  TFormula f;
  f.SetText("[ab]");
  FakeCanvas canvas;
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 5, 7);
  f.Current->CaretRight();  // after "a"
  canvas.Clear();
  f.DrawCaret(canvas);
  EXPECT_EQ(canvas.Lines, (std::vector<DrawnLine>{{18, 9, 18, 29, 0xFF0000}, {5, 29, 31, 29, 0xFF0000}}));
  EXPECT_EQ(canvas.PenColor(), 0u) << "the pen colour comes back";

  f.SetText("[drob[1][2]][y]");
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  for (int i = 0; i < 4; ++i) f.Current->CaretLeft();  // wrap, y|, |y, the gap before y
  ASSERT_EQ(f.Current, f.Root.get());
  ASSERT_EQ(f.Root->Pos, 3);
  canvas.Clear();
  f.DrawCaret(canvas);
  EXPECT_EQ(canvas.Lines, (std::vector<DrawnLine>{{16, 2, 16, 46, 0xFF0000}, {-2, 46, 31, 46, 0xFF0000}}));
}

TEST(Layout, StructuresWithoutPartsDoNotBreakLayout) {
  // Markup that never closed a group, and hand-made structures without parts.
  TFormula f;
  f.SetText("[drob[1]");
  FakeCanvas canvas;
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  for (auto kind : {TTermKind::Drob, TTermKind::Skob, TTermKind::Modul, TTermKind::Vector, TTermKind::Sqrt,
                    TTermKind::Power, TTermKind::Index, TTermKind::Log, TTermKind::Integral,
                    TTermKind::System}) {
    auto s = NewStructureTerm(kind, f.Root.get(), &f);
    s->Measure(canvas);
    s->Paint(canvas, 0, 0);
    EXPECT_GE(s->Width, 0);
  }
}

TEST(Layout, SmallerPartsNeverGoBelowOnePoint) {
  TFormula f;
  f.SetText("[powr[x][powr[x][powr[x][powr[x][2]]]]]");
  FakeCanvas canvas(4);
  f.Root->Measure(canvas);
  f.Root->Paint(canvas, 0, 0);
  for (const auto& t : canvas.Texts) EXPECT_GE(t.Font.Size, 1);
}

}  // namespace
}  // namespace vx
