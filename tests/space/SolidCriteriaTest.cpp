// Grading a stereometry scene against its criteria lines: reading them (and
// refusing what does not read), matching each line to a distinct body by
// kind, side count, sizes within their tolerance and colour, the verdict, and
// the criteria written from a model graded against the model.
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "space/model/SolidCriteria.h"

using namespace vx::space;
using vx::Cp;

namespace {

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xAA5500;

// The sample course's scene and the prism the pupil is asked for: a cube of
// edge 80, a sphere of radius 50 and a red hexagonal prism of height 120 and
// base radius 40, turned a little.
void Scene(TSpaceScene& s, int prismSides = 6, float prismHeight = 120, uint32_t prismColor = kRed) {
  s.AddCube(kBlue, -200, 0, 0, 80);
  s.AddSphere(kBlue, 200, 0, 0, 50);
  s.AddPrism(prismSides, prismColor, 0, 0, 0, prismHeight, 40);
  s.RotateAllY(0.5);
}

std::vector<TBodyNeed> Needs(const char* utf8) { return ParseSolidCriteria(Cp(utf8), "solids.spa.2"); }

std::string Unmet(const TSpaceScene& s, const char* utf8) {
  std::string out;
  for (const TBodyNeed& n : UnmetNeeds(s, Needs(utf8))) out += vx::ToUtf8(NeedSummary(n)) + ";";
  return out;
}

}  // namespace

TEST(SolidCriteria, ReadsKindsSidesSizesTolerancesAndColours) {
  const std::vector<TBodyNeed> needs = Needs(
      "# the prism the pupil builds\r\n"
      "призма 6, высота 120 ±2, радиус основания 40 +-1.5, цвет Красный\r\n"
      "\r\n"
      " , ,\r\n"
      "Куб ребро 80\r\n"
      "шар, радиус 50 ± 3, цвет #ff8000\r\n"
      "параллелепипед длина 10 ширина 20 высота 30\n");
  ASSERT_EQ(needs.size(), 4u);
  EXPECT_EQ(needs[0].Kind, kKindPrism);
  EXPECT_EQ(needs[0].Sides, 6);
  ASSERT_EQ(needs[0].Sizes.size(), 2u);
  EXPECT_EQ(needs[0].Sizes[0].Size, TBodySize::Height);
  EXPECT_DOUBLE_EQ(needs[0].Sizes[0].Tolerance, 2);
  EXPECT_EQ(needs[0].Sizes[1].Size, TBodySize::BaseRadius);
  EXPECT_DOUBLE_EQ(needs[0].Sizes[1].Tolerance, 1.5);
  ASSERT_TRUE(needs[0].Color && needs[0].Color->Named);
  EXPECT_EQ(needs[1].Kind, kKindCube);
  EXPECT_DOUBLE_EQ(needs[1].Sizes[0].Tolerance, 0.5);  // none written: the whole number
  EXPECT_EQ(needs[2].Sizes[0].Size, TBodySize::Radius);
  EXPECT_DOUBLE_EQ(needs[2].Sizes[0].Tolerance, 3);
  EXPECT_EQ(needs[2].Color->Color, 0x0080FFu);
  EXPECT_FALSE(needs[2].Color->Named);
  EXPECT_EQ(needs[3].Sizes.size(), 3u);
  // Written back, a line reads as the same need.
  for (const TBodyNeed& n : needs)
    EXPECT_EQ(NeedLine(ParseSolidCriteria(NeedLine(n), "x")[0]), NeedLine(n));
}

TEST(SolidCriteria, ALineThatDoesNotReadIsTheAuthorsErrorNamingFileAndLine) {
  for (const char* bad : {"", "# only a comment\r\n", "додекаэдр\r\n", "призма\r\n", "пирамида 2\r\n",
                          "призма шесть\r\n", "куб высота 3\r\n", "шар радиус\r\n", "шар радиус пять\r\n",
                          "шар радиус 5 ±x\r\n", "шар радиус -5\r\n", "куб ребро 5 ребро 6\r\n",
                          "куб цвет бирюзовый\r\n", "куб цвет\r\n", "куб цвет #12345\r\n"}) {
    try {
      Needs(bad);
      ADD_FAILURE() << bad;
    } catch (const EInOutError& e) {
      const std::string what = vx::ToUtf8(e.what());
      EXPECT_NE(what.find("solids.spa.2"), std::string::npos) << what;
    }
  }
  try {
    Needs("куб\r\nкуб высота 3\r\n");
  } catch (const EInOutError& e) {
    EXPECT_NE(vx::ToUtf8(e.what()).find("строка 2"), std::string::npos);
  }
}

TEST(SolidCriteria, EachLineNeedsItsOwnBodyOfThatKindSizeAndColour) {
  TSpaceScene right, pentagonal, tall, blue, twoPrisms;
  Scene(right);
  Scene(pentagonal, 5);
  Scene(tall, 6, 125);
  Scene(blue, 6, 120, kBlue);
  Scene(twoPrisms);
  twoPrisms.AddPrism(6, kRed, 0, 100, 0, 119, 10);
  const struct {
    const char* name;
    const TSpaceScene& scene;
    const char* criteria;
    const char* unmet;
  } cases[] = {
      {"the prism", right, "призма 6, высота 120 ±2, цвет красный", ""},
      {"every body, extra bodies ignored", right, "куб ребро 80\nшар радиус 50\nпризма 6 радиус 40", ""},
      {"within the tolerance", tall, "призма 6, высота 121.5 ±4", ""},
      {"beyond the tolerance", tall, "призма 6, высота 120 ±2", "призма 6, высота 120;"},
      {"a whole number without a tolerance", tall, "призма 6, высота 124", "призма 6, высота 124;"},
      {"another side count", pentagonal, "призма 6, высота 120 ±2", "призма 6, высота 120;"},
      {"another colour", blue, "призма 6, высота 120 ±2, цвет красный", "призма 6, высота 120, цвет красный;"},
      {"the hex colour", right, "призма 6, цвет #F01010", ""},
      {"a colour read with е, named with ё", right, "призма 6, цвет желтый", "призма 6, цвет жёлтый;"},
      {"one body missing", right, "призма 6\nконус", "конус;"},
      {"one body for two lines", right, "призма 6\nпризма 6", "призма 6;"},
      {"two bodies for two lines", twoPrisms, "призма 6\nпризма 6, высота 120", ""},
      // The first line could take either prism; the matching leaves it the one
      // the second line cannot use.
      {"the lines share out the bodies", twoPrisms, "призма 6, высота 119 ±2\nпризма 6, высота 119", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Unmet(c.scene, c.criteria), c.unmet) << c.name;
  EXPECT_EQ(vx::ToUtf8(SolidsWrongVerdict(UnmetNeeds(tall, Needs("призма 6, высота 120 ±2")))),
            "Не найдено: призма 6, высота 120");
}

TEST(SolidCriteria, AParallelepipedsLengthAndWidthMayBeEitherWayRound) {
  TSpaceScene s;
  TObject3D* box = s.AddParallelepiped(kBlue, 0, 0, 0, 30, 20);
  ASSERT_TRUE(SetSize(*box, TBodySize::Length, 10));
  ASSERT_TRUE(SetSize(*box, TBodySize::Width, 50));
  EXPECT_EQ(Unmet(s, "параллелепипед длина 50 ширина 10 высота 30"), "");
  EXPECT_EQ(Unmet(s, "параллелепипед длина 50 ширина 30 высота 10"), "параллелепипед, длина 50, ширина 30, высота 10;");
}

TEST(SolidCriteria, TheCriteriaOfAModelAreMetByTheModel) {
  TSpaceScene model;
  Scene(model);
  model.AddSphere(0x7F20C8, 10, 10, 10, 33.4f);  // a colour far from every name gets #RRGGBB
  model.AddPyramid(4, kBlue, 0, 0, 0, 70, 30);
  model.AddConus(kRed, {0, 0, 0}, {0, 90, 0}, 25);
  std::string text;
  for (const TBodyNeed& n : NeedsOfScene(model)) text += NeedLine(n) + "\r\n";
  const std::vector<TBodyNeed> needs = ParseSolidCriteria(text, "model.spa.2");
  ASSERT_EQ(needs.size(), 6u);
  EXPECT_TRUE(UnmetNeeds(model, needs).empty()) << vx::ToUtf8(text);
  EXPECT_NE(vx::ToUtf8(text).find("шар, радиус 33 ±1, цвет #C8207F"), std::string::npos) << vx::ToUtf8(text);
  EXPECT_NE(vx::ToUtf8(text).find("призма 6, радиус 40 ±1, высота 120 ±1, цвет красный"), std::string::npos);
}
