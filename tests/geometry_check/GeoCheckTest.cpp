// Grading constructions: the values of formula names, the equality of
// reference and pupil objects, and the companion steps of Check with their
// verdicts, on documents without a board.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "formula/model/Formula.h"
#include "geometry/model/GeoCheck.h"
#include "geometry/model/GeoFile.h"
#include "geometry/model/GeoHistory.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TempDir.h"
#include "platform/Text.h"

namespace vx::geo {
namespace {

std::string DataPath(const std::string& name) { return std::string(VEXLO_TEST_DATA) + "/geometry_check/" + name; }

// A construction from its lines (the header is added).
void Build(TGeoDocument& doc, const std::vector<std::string>& lines) {
  std::string text = "40 0 0 0 0\r\n";
  for (const std::string& l : lines) text += Cp(l) + "\r\n";
  LoadFromText(doc, text);
}

// The right triangle of the fixtures: A(0,0), B(4,0), C(0,3).
const std::vector<std::string> kTriangle = {
    "TPoint: 0 0 -1 -1 0 -1 0  1 A",
    "TPoint: 4 0 -1 -1 0 -1 0  1 B",
    "TPoint: 0 3 -1 -1 0 -1 0  1 C",
};

std::vector<std::string> Triangle(std::vector<std::string> more) {
  std::vector<std::string> lines = kTriangle;
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

std::vector<std::string> WithHeader(std::vector<std::string> lines) {
  lines.insert(lines.begin(), "40 0 0 0 0");
  return lines;
}

std::string WithHeaderText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : WithHeader(lines)) text += Cp(l) + "\r\n";
  return text;
}

class TRecordingCheckHost : public TCheckHost {
 public:
  void ShowResult(const std::string& text, std::uint8_t kind) override {
    Verdicts.emplace_back(text, kind);
    Reason.clear();
  }
  void ShowReason(const std::string& reason) override { Reason = ToUtf8(reason); }
  std::string Reason;  // UTF-8, of the last verdict
  void PlayWave(const std::string& path) override { Waves.push_back(path); }
  std::string Last() const { return Verdicts.empty() ? std::string() : Verdicts.back().first; }
  std::vector<std::pair<std::string, int>> Verdicts;
  std::vector<std::string> Waves;
};

// An exercise of its own in the temporary folder, with companions written by
// the test.
std::string TempExercise(const std::string& name) {
  std::string path = TempDir() + name;
  for (const char* suffix : {"", ".1", ".2", ".3", ".5", ".6", ".wav"}) DeleteFileAt(path + suffix);
  WriteFileBytes(path, ReadFileBytes(DataPath("median.geo")));
  return path;
}

void WriteCompanion(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += Cp(l) + "\r\n";
  WriteFileBytes(path, text);
}

// --------------------------------------------------------- FormulaValue --

class FormulaValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(doc, Triangle({
                   "TPoint: 1 1 -1 -1 0 -1 0  1 A1",           // 3
                   "TPoint: 4 5 -1 -1 0 -1 0  1 B2",           // 4
                   "TSegment: 0 1 0 1 a",                      // 5: |AB| = 4
                   "TVector: 1 2 0 1 v",                       // 6: |BC| = 5
                   "TAngle: 1 0 2 1 x",                        // 7: BAC = pi/2, named x
                   "TDistance: 1 2 1 KL",                      // 8: named "KL", value 5
                   "TPoint: 0 -7 -1 -1 0 -1 0  1 K",           // 9
                   "TPoint: 0 0 -1 -1 0 -1 0  1 L",            // 10: |KL| = 7
                   "TDistance: 0 1 1 LK",                      // 11: named "LK", value 4
               }));
  }
  // Value of a formula with one variable.
  double Value(const std::string& name) {
    TFormula f;
    f.SetText("[" + name + "]");
    EXPECT_EQ(f.Names.size(), 1u) << name;
    std::string missing;
    EXPECT_TRUE(FormulaValue(doc, f, missing)) << name << " missing " << missing;
    return static_cast<double>(f.Values.at(0));
  }
  std::string Missing(const std::string& name) {
    TFormula f;
    f.SetText("[" + name + "]");
    std::string missing = "?";
    EXPECT_FALSE(FormulaValue(doc, f, missing)) << name;
    return missing;
  }
  TGeoDocument doc;
};

TEST_F(FormulaValueTest, NamesDenoteDistancesAnglesSegmentsAndMeasures) {
  const struct {
    const char* name;
    double value;
  } cases[] = {
      {"AB", 4},                   // two points: their distance
      {"ba", 4},                   // any case of the Latin letters
      {"BC", 5},
      {"ABC", std::atan2(3, 4)},   // three points: the angle at the middle one
      {"CAB", std::numbers::pi / 2},
      {"A1B2", 5},                 // parts end before every non-digit
      {"a", 4},                    // one part: a named segment
      {"v", 5},                    // or vector
      {"x", std::numbers::pi / 2}, // else an angle of that caption
      {"KL", 4},                   // a measure of the reversed caption overrides...
      {"LK", 5},                   // ...the one in order
  };
  for (const auto& c : cases) EXPECT_NEAR(Value(c.name), c.value, 1e-12) << c.name;
}

TEST_F(FormulaValueTest, NamesThatDenoteNothingAreMissing) {
  EXPECT_EQ(Missing("AD"), "d");     // a point nobody named
  EXPECT_EQ(Missing("DA"), "d");
  EXPECT_EQ(Missing("q"), "q");      // neither a segment nor an angle
  EXPECT_EQ(Missing("ABCK"), "abck");  // four points: no quantity
  EXPECT_EQ(MissingPointVerdict("d"), Cp("Не вижу точки D..."));
  EXPECT_EQ(MissingPointVerdict(Cp("a1я")), Cp("Не вижу точки A1я..."));
}

TEST_F(FormulaValueTest, AddsNothingToTheBoardAndKeepsTheRedoStack) {
  Undo(doc);  // the last step waits in the redo stack
  std::size_t objects = doc.Objects().size(), redo = doc.RedoStack().size();
  ASSERT_EQ(redo, 1u);
  TFormula f;
  f.SetText("[AB+ABC+BCA]");
  std::string missing;
  ASSERT_TRUE(FormulaValue(doc, f, missing));
  EXPECT_EQ(doc.Objects().size(), objects);
  EXPECT_EQ(doc.RedoStack().size(), redo);
}

TEST_F(FormulaValueTest, TheLastObjectOfANameCounts) {
  Build(doc, Triangle({"TPoint: 0 10 -1 -1 0 -1 0  1 B", "TSegment: 0 1 0 1 s", "TSegment: 0 2 0 1 s"}));
  EXPECT_DOUBLE_EQ(Value("AB"), 10);  // the later B
  EXPECT_DOUBLE_EQ(Value("s"), 3);    // the later s
}

// ------------------------------------------------------------- GeoEqual --

TEST(GeoEqualTest, ReferenceAgainstPupilObjects) {
  TGeoDocument ref, own;
  Build(ref, Triangle({
                 "TPoint: 2 0 -1 -1 0 -1 0  1 M",   // 3 named
                 "TPoint: 2 0 -1 -1 0 -1 0  1",     // 4 unnamed
                 "TSegment: 0 1 0 1",               // 5 AB
                 "TLine: 0 1 0 1",                  // 6 line AB
                 "TCircle: 0 2 0 1",                // 7 centre A, r 3
                 "TKrug: 0 2 0 1",                  // 8 disc
                 "TArc: 0 2 2 0 1",                 // 9 arc of no length on it
                 "TPolygon: 3 0 1 2 0 1",           // 10 perimeter 12
                 "TDistance: 0 1 1",                // 11
             }));
  Build(own, {
                 "TPoint: 0 0 -1 -1 0 -1 0  1 A",
                 "TPoint: 4 0 -1 -1 0 -1 0  1 B",
                 "TPoint: 0 3 -1 -1 0 -1 0  1 C",
                 "TPoint: 2 0 -1 -1 0 -1 0  1 M",     // 3
                 "TPoint: 2 0 -1 -1 0 -1 0  1 N",     // 4
                 "TPoint: 2 0.0000001 -1 -1 0 -1 0  1", // 5 unnamed, a hair off
                 "TPoint: 8 0 -1 -1 0 -1 0  1 P",     // 6
                 "TPoint: 0 0 -1 -1 0 -1 0  1",       // 7 (at A)
                 "TSegment: 4 6 0 1",                 // 8 (2,0)-(8,0): length 6
                 "TSegment: 3 6 0 1",                 // 9 ... (6 long as well, different points)
                 "TSegment: 7 1 0 1",                 // 10 (0,0)-(4,0): AB itself
                 "TPoint: 6 0 -1 -1 0 -1 0  1",       // 11
                 "TSegment: 3 11 0 1",                // 12 (2,0)-(6,0): AB shifted by 2
                 "TLuch: 11 3 0 1",                   // 13 ray on AB's line
                 "TSegment: 0 2 0 1",                 // 14 AC: another line
                 "TSegment: 3 3 0 1",                 // 15 of no length, on AB's line
                 "TCircle: 7 2 0 1",                  // 16 centre (0,0) unnamed, r 3
                 "TCircle: 0 2 0 1",                  // 17 centre A, r 3
                 "TKrug: 0 2 0 1",                    // 18
                 "TCircle1: 0 3 0 1",                 // 19 fixed radius 3
                 "TArc: 0 2 2 0 1",                   // 20
                 "TPolygon: 3 0 1 2 0 1",             // 21 perimeter 12
                 "TPolygon: 3 3 1 2 0 1",             // 22 perimeter 2 + 5 + sqrt(13)
                 "TDistance: 0 1 1",                  // 23
             });
  auto R = [&](int i) -> const TGeo& { return *ref.Objects().at(i); };
  auto P = [&](int i) -> const TGeo& { return *own.Objects().at(i); };
  const struct {
    int ref, own;
    bool equal;
    const char* why;
  } cases[] = {
      {3, 3, true, "named point, same name and place"},
      {3, 4, false, "named point, other name"},
      {3, 5, false, "named point, no name"},
      {4, 4, true, "unnamed point matches any name"},
      {4, 5, true, "a difference below 1e-6"},
      {4, 6, false, "another place"},
      {0, 7, false, "named A against an unnamed point at A"},
      {5, 10, true, "the segment itself"},
      {5, 12, true, "a segment shifted along its line"},
      {5, 8, false, "on the line, longer"},
      {5, 14, false, "another line"},
      {6, 8, true, "a line accepts a segment on it"},
      {6, 13, true, "a line accepts a ray on it"},
      {6, 15, false, "a figure of no length lies on no line"},
      {7, 17, true, "the circle"},
      {7, 16, false, "named centre against an unnamed one"},
      {7, 18, true, "a circle accepts a disc"},
      {8, 17, false, "a disc does not accept a circle"},
      {8, 18, true, "a disc accepts a disc"},
      {7, 19, true, "circle kinds by centre and radius"},
      {7, 20, false, "a circle does not accept an arc"},
      {9, 17, false, "an arc does not accept a circle"},
      {9, 20, true, "an arc accepts the same arc"},
      {10, 21, true, "polygons of equal perimeters"},
      {10, 22, false, "polygons of other perimeters"},
      {11, 23, false, "measures are never equal"},
      {3, 17, false, "a point is no circle"},
      {5, 21, false, "a segment is no polygon"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeoEqual(R(c.ref), P(c.own)), c.equal) << c.why;
}

// ---------------------------------------------------------------- Check --

class CheckTest : public ::testing::Test {
 protected:
  std::uint8_t RunCheck(const std::string& cnsFile) { return Check(geo, geoCheck, cnsFile, host); }
  TGeoDocument geo, geoCheck;
  TRecordingCheckHost host;
};

TEST_F(CheckTest, WithoutCriteriaNothingIsGraded) {
  Build(geo, kTriangle);
  std::string ex = TempExercise("plain.geo");
  EXPECT_EQ(RunCheck(ex), ccNothing);
  EXPECT_TRUE(host.Verdicts.empty());
  EXPECT_TRUE(host.Waves.empty());
  EXPECT_EQ(RunCheck(""), ccNothing);  // a construction opened without an exercise
}

TEST_F(CheckTest, FormulaCriteriaWithTheirTolerances) {
  const struct {
    double d;  // where D lies: CD = |d - 3| beside AB = 4
    const char* criterion;
    std::uint8_t code;
  } cases[] = {
      {7, "[AB-CD]", ccRight},
      {7.0000005, "[AB-CD]", ccRight},  // below the default 1e-6
      {7.00001, "[AB-CD]", ccWrong},
      {7.005, "[AB-CD]0.01", ccRight},
      {7.02, "[AB-CD]0.01", ccWrong},
      {7.005, "[AB-CD]0,01", ccRight},  // either decimal separator
      {7.005, "[AB-CD]abc", ccWrong},   // a tolerance that is no number is 0
      {7, "[AB-CD]abc", ccRight},
  };
  std::string ex = TempExercise("formulas.geo");
  for (const auto& c : cases) {
    Build(geo, Triangle({"TPoint: 0 " + FormatReal(c.d) + " -1 -1 0 -1 0  1 D"}));
    WriteCompanion(ex + ".2", {c.criterion});
    host.Verdicts.clear();
    EXPECT_EQ(RunCheck(ex), c.code) << c.d << " " << c.criterion;
    ASSERT_EQ(host.Verdicts.size(), 1u);
    EXPECT_EQ(host.Verdicts[0], std::make_pair(c.code == ccRight ? RightVerdict() : WrongVerdict(), int(c.code)));
  }
}

TEST_F(CheckTest, EveryFormulaCountsAndBlankLinesAreSkipped) {
  std::string ex = TempExercise("several.geo");
  Build(geo, Triangle({"TPoint: 0 7 -1 -1 0 -1 0  1 D"}));
  WriteCompanion(ex + ".2", {"[AB-CD]", "", "   ", "[CAB-BCA]"});  // the second is off
  EXPECT_EQ(RunCheck(ex), ccWrong);
  WriteCompanion(ex + ".2", {"[AB-CD]", "", "[BC-5]"});
  EXPECT_EQ(RunCheck(ex), ccRight);
}

TEST_F(CheckTest, AnUnnamedPointStopsTheFormulasWithItsName) {
  std::string ex = TempExercise("unnamed.geo");
  Build(geo, Triangle({"TPoint: 0 7 -1 -1 0 -1 0  1"}));  // the pupil did not name D
  WriteCompanion(ex + ".2", {"[AB-CD]", "[zz]"});
  EXPECT_EQ(RunCheck(ex), ccWrong);
  ASSERT_EQ(host.Verdicts.size(), 1u);
  EXPECT_EQ(host.Verdicts[0].first, Cp("Не вижу точки D..."));
  EXPECT_EQ(host.Verdicts[0].second, 2);
}

TEST_F(CheckTest, CyrillicLookAlikesInNamesAreTheLatinLetters) {
  // The pupil named C with the Cyrillic «С»; D is Latin.
  const std::vector<std::string> pupil = {
      "TPoint: 0 0 -1 -1 0 -1 0  1 A", "TPoint: 4 0 -1 -1 0 -1 0  1 B",
      "TPoint: 0 3 -1 -1 0 -1 0  1 С",  // Cyrillic
      "TPoint: 0 7 -1 -1 0 -1 0  1 D"};
  const struct {
    const char* criterion;
    std::uint8_t code;
    const char* verdict;  // "" for the right or wrong verdict
  } cases[] = {
      {"[AB-CD]", ccRight, ""},
      {"[АВ-СD]", ccRight, ""},  // the author's А, В and С are Cyrillic
      {"[ab-cd]", ccRight, ""},
      {"[AB-CD-1]", ccWrong, ""},
      {"[AB-СК]", ccWrong, "Не вижу точки K..."},  // the author's К: no such point
  };
  std::string ex = TempExercise("cyrillic.geo");
  for (const auto& c : cases) {
    Build(geo, pupil);
    WriteCompanion(ex + ".2", {c.criterion});
    host.Verdicts.clear();
    EXPECT_EQ(RunCheck(ex), c.code) << c.criterion;
    const std::string verdict = *c.verdict ? Cp(c.verdict) : c.code == ccRight ? RightVerdict() : WrongVerdict();
    EXPECT_EQ(host.Last(), verdict) << c.criterion;
  }

  // The reference marks the point A and the side BC; the pupil named A
  // with the Cyrillic «А». «Д» looks like no Latin letter: another name.
  for (const auto& [name, code] : {std::pair{"А", ccRight}, std::pair{"Д", ccWrong}}) {
    Build(geo, {std::string("TPoint: 0 0 -1 -1 0 -1 0  3 ") + name, "TPoint: 4 0 -1 -1 0 -1 0  1 B",
                "TPoint: 0 3 -1 -1 0 -1 0  1 C", "TSegment: 0 1 0 1", "TSegment: 1 2 0 3", "TSegment: 2 0 0 1"});
    EXPECT_EQ(RunCheck(DataPath("marks.geo")), code) << name;
  }
}

TEST_F(CheckTest, AFormulaThatCannotBeEvaluatedEndsTheCheck) {
  std::string ex = TempExercise("badformula.geo");
  Build(geo, Triangle({"TPoint: 0 0 -1 -1 0 -1 0  1 D"}));
  WriteCompanion(ex + ".2", {"[drob[AB][AD]]"});  // AD is 0
  EXPECT_THROW(RunCheck(ex), EVexloError);
}

TEST_F(CheckTest, ContainedReferenceIgnoresExtrasAndFindsWhatIsMissing) {
  const std::string ex = DataPath("median.geo");
  // The median CM, with an extra line drawn.
  Build(geo, Triangle({"TPoint: 2 0 -1 -1 0 -1 0  1 M", "TSegment: 2 3 0 1", "TLine: 0 2 0 1"}));
  EXPECT_EQ(RunCheck(ex), ccRight);
  EXPECT_EQ(host.Last(), RightVerdict());
  // The median missing: only the extra line.
  Build(geo, Triangle({"TPoint: 2 0 -1 -1 0 -1 0  1 M", "TLine: 0 2 0 1"}));
  EXPECT_EQ(RunCheck(ex), ccWrong);
  EXPECT_EQ(host.Last(), WrongVerdict());
  // Drawn and then erased (hidden) does not count.
  Build(geo, Triangle({"TPoint: 2 0 -1 -1 0 -1 0  1 M", "TSegment: 2 3 0 0"}));
  EXPECT_EQ(RunCheck(ex), ccWrong);
  // The median drawn from M to C the other way round.
  Build(geo, Triangle({"TPoint: 2 0 -1 -1 0 -1 0  1", "TSegment: 3 2 0 1"}));
  EXPECT_EQ(RunCheck(ex), ccRight);
}

TEST_F(CheckTest, TheReferenceIsRebuiltOnTheGivenPointsThePupilDragged) {
  // B dragged from (4,0) to (6,0): the midpoint of AB is now (3,0).
  Build(geo, {"TPoint: 0 0 -1 -1 0 -1 0  1 A", "TPoint: 6 0 -1 -1 0 -1 0  1 B", "TPoint: 0 3 -1 -1 0 -1 0  1 C",
              "TPoint: 3 0 -1 -1 0 -1 0  1 M", "TSegment: 2 3 0 1"});
  EXPECT_EQ(RunCheck(DataPath("median.geo")), ccRight);
  // The reference's midpoint followed B.
  auto* mid = dynamic_cast<TPoint*>(geoCheck.Objects().at(3));
  ASSERT_NE(mid, nullptr);
  EXPECT_DOUBLE_EQ(mid->X, 3);
}

TEST_F(CheckTest, MatchedReferenceCountsMissingAndExtraMarks) {
  const std::string ex = DataPath("marks.geo");
  const std::vector<std::string> sides = {"TSegment: 0 1 0 1", "TSegment: 1 2 0 1", "TSegment: 2 0 0 1"};
  auto marked = [&](const std::string& a, const std::string& bc, const std::string& b) {
    std::vector<std::string> lines = {"TPoint: 0 0 -1 -1 0 -1 0  " + a + " A",
                                      "TPoint: 4 0 -1 -1 0 -1 0  " + b + " B",
                                      "TPoint: 0 3 -1 -1 0 -1 0  1 C", sides[0],
                                      "TSegment: 1 2 0 " + bc, sides[2]};
    Build(geo, lines);
  };
  marked("3", "3", "1");
  EXPECT_EQ(RunCheck(ex), ccRight);
  marked("3", "3", "3");  // one mark too many
  EXPECT_EQ(RunCheck(ex), ccWrong);
  marked("3", "1", "1");  // one mark missing
  EXPECT_EQ(RunCheck(ex), ccWrong);
  marked("1", "1", "1");  // nothing marked
  EXPECT_EQ(RunCheck(ex), ccWrong);
  EXPECT_EQ(host.Last(), WrongVerdict());
}

// A wrong verdict stays as it is and says why beside it: the first formula
// that is off, in the exercise's names.
TEST_F(CheckTest, AFailedFormulaSaysWhichCondition) {
  const struct {
    std::vector<std::string> criteria;
    const char* reason;  // UTF-8
  } cases[] = {
      {{"[AB-CD]"}, "AB не равно CD"},
      {{"[ac-bc]0.001"}, "AC не равно BC"},
      {{"[AB+BC-AC]"}, "AB+BC не равно AC"},
      {{"[2*(AB-CD)]"}, "2*(AB-CD) не равно 0"},
      {{"[-AB+CD]"}, "-AB+CD не равно 0"},
      {{"[AB^2-CD]"}, "AB^2 не равно CD"},
      {{"[AB-4]", "[BC-1]", "[AC-1]"}, "BC не равно 1"},  // the first that is off
      {{"[[drob[AB][CD]][-1]]"}, "Не выполнено одно из условий задачи"},
  };
  const std::string ex = TempExercise("reasons.geo");
  Build(geo, Triangle({"TPoint: 0 8 -1 -1 0 -1 0  1 D"}));
  for (const auto& c : cases) {
    WriteCompanion(ex + ".2", c.criteria);
    EXPECT_EQ(RunCheck(ex), ccWrong) << c.reason;
    EXPECT_EQ(host.Last(), WrongVerdict());
    EXPECT_EQ(host.Reason, c.reason);
  }
  WriteCompanion(ex + ".2", {"[AB-4]"});
  EXPECT_EQ(RunCheck(ex), ccRight);
  EXPECT_EQ(host.Reason, "");
}

// The first object of the reference the pupil's board lacks, named by his
// names where the reference has none; for a matched answer, the marks.
TEST_F(CheckTest, AMissedReferenceSaysWhatIsMissing) {
  const std::string median = DataPath("median.geo");
  const std::string points = TempExercise("point.geo");
  WriteCompanion(points + ".3", WithHeader(Triangle({"TPoint: 2 0 -1 -1 0 -1 0  3 M"})));
  const struct {
    const std::string& exercise;
    std::vector<std::string> pupil;
    const char* reason;  // UTF-8
  } cases[] = {
      {median, Triangle({"TPoint: 2 0 -1 -1 0 -1 0  1 M"}), "Отрезок CM не построен"},
      {median, Triangle({"TPoint: 2 0 -1 -1 0 -1 0  1"}), "Нет нужного отрезка из точки C"},
      {median, Triangle({"TPoint: 1 0 -1 -1 0 -1 0  1 M", "TSegment: 2 3 0 1"}), "Нет нужного отрезка из точки C"},
      {median, Triangle({"TPoint: 2 0 -1 -1 0 -1 0  1 M", "TSegment: 2 3 0 0"}), "Отрезок CM не построен"},
      {points, kTriangle, "Точка M не построена"},
      {points, Triangle({"TPoint: 1 0 -1 -1 0 -1 0  1 M"}), "Точка M не на месте"},
  };
  for (const auto& c : cases) {
    Build(geo, c.pupil);
    EXPECT_EQ(RunCheck(c.exercise), ccWrong) << c.reason;
    EXPECT_EQ(host.Last(), WrongVerdict());
    EXPECT_EQ(host.Reason, c.reason);
  }

  const std::string marks = DataPath("marks.geo");
  const struct {
    const char *a, *bc, *b;  // the flags of A, BC and B
    const char* reason;
  } marked[] = {
      {"3", "3", "3", "Лишняя отметка: точка B"},
      {"3", "1", "1", "Отрезок BC не отмечен"},
      {"1", "1", "1", "Точка A не отмечена"},
  };
  for (const auto& m : marked) {
    Build(geo, {std::string("TPoint: 0 0 -1 -1 0 -1 0  ") + m.a + " A", std::string("TPoint: 4 0 -1 -1 0 -1 0  ") + m.b + " B",
                "TPoint: 0 3 -1 -1 0 -1 0  1 C", "TSegment: 0 1 0 1", std::string("TSegment: 1 2 0 ") + m.bc,
                "TSegment: 2 0 0 1"});
    EXPECT_EQ(RunCheck(marks), ccWrong) << m.reason;
    EXPECT_EQ(host.Reason, m.reason);
  }
}

TEST_F(CheckTest, TheContainedReferenceWinsOverTheFormulas) {
  std::string ex = TempExercise("both.geo");
  WriteFileBytes(ex + ".3", ReadFileBytes(DataPath("median.geo.3")));
  WriteCompanion(ex + ".2", {"[AM-5]"});  // wrong: AM is 2
  Build(geo, Triangle({"TPoint: 2 0 -1 -1 0 -1 0  1 M", "TSegment: 2 3 0 1"}));
  EXPECT_EQ(RunCheck(ex), ccRight);
  ASSERT_EQ(host.Verdicts.size(), 2u);
  EXPECT_EQ(host.Verdicts[0].first, WrongVerdict());
  EXPECT_EQ(host.Verdicts[1].first, RightVerdict());
}

TEST_F(CheckTest, FlagsSolutionAndSoundComeInTheirPlaces) {
  std::string ex = TempExercise("steps.geo");
  // ".1" marks B and hides C on the pupil's board; ".5" wants B marked.
  WriteCompanion(ex + ".1", {"40 0 0 0 0", kTriangle[0], "TPoint: 4 0 -1 -1 0 -1 0  3 B",
                             "TPoint: 0 3 -1 -1 0 -1 0  0 C"});
  WriteCompanion(ex + ".5", {"40 0 0 0 0", kTriangle[0], "TPoint: 4 0 -1 -1 0 -1 0  3 B", kTriangle[2]});
  WriteCompanion(ex + ".6", WithHeader(Triangle({"TSegment: 0 1 0 1", "TSegment: 1 2 0 1"})));
  WriteFileBytes(ex + ".wav", "RIFF");
  Build(geo, Triangle({"TPoint: 1 1 -1 -1 0 -1 0  1 D"}));
  EXPECT_EQ(RunCheck(ex), ccRight);  // graded after ".1" marked B
  // ".6" replaced the construction after grading.
  EXPECT_EQ(geo.Objects().size(), 5u);
  EXPECT_NE(dynamic_cast<TSegment*>(geo.Objects().at(4)), nullptr);
  EXPECT_EQ(host.Waves, std::vector<std::string>{ex + ".wav"});
}

TEST_F(CheckTest, FlagsOnlyReachObjectsPresentOnBothBoards) {
  std::string ex = TempExercise("flags.geo");
  WriteCompanion(ex + ".1", {"40 0 0 0 0", "TPoint: 0 0 -1 -1 0 -1 0  0 A", "TPoint: 9 9 -1 -1 0 -1 0  3"});
  Build(geo, {kTriangle[0]});
  EXPECT_EQ(RunCheck(ex), ccNothing);
  ASSERT_EQ(geo.Objects().size(), 1u);
  EXPECT_FALSE(geo.Objects()[0]->Visible());
  EXPECT_TRUE(host.Verdicts.empty());
}

TEST_F(CheckTest, CriteriaThatCannotGradePassNothing) {
  // The median missing: every criterion below would call this wrong work
  // right if it were read as it stands.
  const std::string reference = ReadFileBytes(DataPath("median.geo.3"));
  const struct {
    const char* what;
    const char* suffix;
    std::string bytes;
  } cases[] = {
      {"an empty .2", ".2", ""},
      {"a .2 of blank lines", ".2", "\r\n  \r\n"},
      {"a .2 line that is no formula whole", ".2", "[sqrt(AM-2)]\r\n"},
      {"an empty .3", ".3", ""},
      {"a .3 cut at 16 bytes", ".3", reference.substr(0, 16)},
      {"a .3 cut at 150 bytes", ".3", reference.substr(0, 150)},
      {"a .3 cut short of its last line end", ".3", reference.substr(0, reference.size() - 2)},
      {"a .3 without its marked answer", ".3", WithHeaderText(kTriangle)},
      {"an empty .5", ".5", ""},
  };
  for (const auto& c : cases) {
    const std::string ex = TempExercise("broken.geo");
    WriteFileBytes(ex + c.suffix, c.bytes);
    Build(geo, Triangle({"TPoint: 2 0 -1 -1 0 -1 0  1 M"}));
    const std::string before = SaveToText(geo);
    host.Verdicts.clear();
    try {
      RunCheck(ex);
      ADD_FAILURE() << c.what << ": graded";
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find("broken.geo" + std::string(c.suffix)), std::string::npos)
          << c.what << ": " << e.what();
    }
    EXPECT_TRUE(host.Verdicts.empty()) << c.what;
    EXPECT_EQ(SaveToText(geo), before) << c.what;
  }
}

TEST_F(CheckTest, AFormulaThatCannotBeEvaluatedSaysSoInRussian) {
  std::string ex = TempExercise("zero.geo");
  Build(geo, Triangle({"TPoint: 0 0 -1 -1 0 -1 0  1 D"}));
  WriteCompanion(ex + ".2", {"[drob[AB][AD]]"});  // AD is 0
  try {
    RunCheck(ex);
    ADD_FAILURE();
  } catch (const EMathError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find(Cp("вне области определения")), std::string::npos) << ToUtf8(m);
    EXPECT_EQ(m.find("NotInODZ"), std::string::npos) << m;
    EXPECT_NE(std::string(e.what()).find("zero.geo.2"), std::string::npos) << ToUtf8(e.what());
  }
}

TEST_F(CheckTest, AnUnreadableReferenceEndsTheCheck) {
  std::string ex = TempExercise("badref.geo");
  WriteCompanion(ex + ".3", WithHeader(Triangle({"TSegment: 0 9 0 3"})));  // no object 9
  Build(geo, kTriangle);
  EXPECT_THROW(RunCheck(ex), EVexloError);
}

}  // namespace
}  // namespace vx::geo
