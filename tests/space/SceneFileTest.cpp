/*
 * Checks the text format of a scene in both directions: how numbers, colours and records are
 * written, and what the reader accepts, tolerates or refuses. Tests save a scene built in memory,
 * load literal text, or do both and compare the second save with the first, which catches a change
 * on either side. Records are plain lines read in a fixed order, so a case built as a literal must
 * supply each line up to the point under test. Damaged input is expected to raise EInOutError
 * while bodies completed earlier stay in the scene. Scenes are created afresh per case or test,
 * and the disk tests work in their own temporary folder.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>

#include <unistd.h>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "space/model/SceneFile.h"
#include "space/SpaceTestUtil.h"

namespace vx::space {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;

// VEXLO_TEST_DATA must be a string literal defined by the build; the path is put together at run
// time, so the tests do not depend on the working directory.
std::string DataPath(const char* name) { return std::string(VEXLO_TEST_DATA) + "/space/" + name; }

// The width is a sign or blank, one digit, a point, 14 decimals, E, the exponent's sign and four
// exponent digits: 1+1+1+14+1+1+4 = 23. Infinities become the largest float and NaN becomes zero,
// because the reader refuses anything that is not a finite float. The 0.1f row shows the float's
// own value, not the decimal 0.1.
TEST(SceneReal, FixedTwentyThreeCharacterForm) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {30, " 3.00000000000000E+0001"},
      {-0.5, "-5.00000000000000E-0001"},
      {0, " 0.00000000000000E+0000"},
      {double(0.1f), " 1.00000001490116E-0001"},
      {123456.75, " 1.23456750000000E+0005"},
      {-1e-30, "-1.00000000000000E-0030"},
      {std::numeric_limits<double>::infinity(), " 3.40282346638529E+0038"},
      {-std::numeric_limits<double>::infinity(), "-3.40282346638529E+0038"},
      {std::nan(""), " 0.00000000000000E+0000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSceneReal(c.v), c.text) << c.v;
    EXPECT_EQ(FormatSceneReal(c.v).size(), 23u);
  }
  // Numbers are joined by one blank. Two blanks before 2.5 are that separator plus the blank in
  // the sign position; before -3 the minus takes the second place.
  EXPECT_EQ(FormatScenePoint({10, 2.5f, -3}),
            " 1.00000000000000E+0001  2.50000000000000E+0000 -3.00000000000000E+0000");
}

// Lines of the text, without their CR LF ends.
std::vector<std::string> LinesOf(const std::string& text) { return SplitLines(text); }

// The system colour holds red in its low byte, then green, then blue, while the line puts blue
// before green. 0x00112233 has red 0x33 = 51, blue 0x11 = 17 and green 0x22 = 34, hence "51 17
// 34". Pure red alone would not reveal a swap of the last two.
TEST(SceneWriter, ColourLineIsRedBlueGreen) {
  struct Case {
    uint32_t color;
    const char* line;
  } cases[] = {{kRed, "255 0 0"}, {kGreen, "0 0 255"}, {kBlue, "0 255 0"}, {0x00112233, "51 17 34"}};
  for (const Case& c : cases) {
    TSpaceScene scene;
    scene.AddSphere(c.color, 0, 0, 0, 10);
    std::string text = scene.SaveToText();
    EXPECT_EQ(LinesOf(text).at(2), c.line) << std::hex << c.color;
  }
}

TEST(SceneWriter, RecordLayoutAndFaceLines) {
  TSpaceScene scene;
  auto* t = scene.AddTetrahedron(kRed, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  t->Transparent = true;
  t->Opacity = 0.5f;
  scene.AddCilinder(kRed, {0, 0, 0}, {10, 20, 30}, 5);
  std::string text = scene.SaveToText();
  // Every line ends in CR LF and nothing follows the last one.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // The first LF in the text must be the second half of the first CR LF, so no bare LF comes
  // before it.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  auto lines = LinesOf(text);
  std::vector<std::string> head = {"2", "2", "255 0 0", "t", " 5.00000000000000E-0001", "4"};
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines.at(i), head[i]);
  EXPECT_EQ(lines.at(10), "4");
  EXPECT_EQ(lines.at(11), "0 1 2");  // no blank after the last index
  EXPECT_EQ(lines.at(14), "3 0 2");
  // The cylinder's record starts here: kind 15, colour 16, letter 17, opacity 18, P1 19, P2 20,
  // radius 21. That makes 22 lines. The opacity line is present for an opaque body too.
  EXPECT_EQ(lines.at(15), "7");
  EXPECT_EQ(lines.at(17), "o");
  EXPECT_EQ(lines.at(20), " 1.00000000000000E+0001  2.00000000000000E+0001  3.00000000000000E+0001");
  EXPECT_EQ(lines.at(21), " 5.00000000000000E+0000");
  EXPECT_EQ(lines.size(), 22u);
}

TEST(SceneReader, ReadsTheWritersOwnFileBackByteForByte) {
  std::string bytes = ReadFileBytes(DataPath("sphere_and_tetrahedron.scn"));
  TSpaceScene scene;
  scene.LoadFromText(bytes);
  ASSERT_EQ(scene.Count(), 2u);
  auto* s = dynamic_cast<TSphere*>(scene.Body(0));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Kind, kKindSphere);
  EXPECT_EQ(s->Color, TBodyColor::FromSystem(kRed));
  EXPECT_FALSE(s->Transparent);
  EXPECT_EQ(s->Centre, (TPoint3D{10, 2.5f, -3}));
  EXPECT_EQ(s->Radius, 30);
  auto* p = dynamic_cast<TPolygonicObject3D*>(scene.Body(1));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Kind, kKindPolyhedron);
  EXPECT_EQ(p->Color.Red, 0);
  EXPECT_EQ(p->Color.Blue, 128);
  EXPECT_EQ(p->Color.Green, 255);
  EXPECT_TRUE(p->Transparent);
  EXPECT_EQ(p->Opacity, 0.1f);
  EXPECT_EQ(p->Id, 1);
  // Orientation has no line in the record, so a loaded polyhedron gets 0, whatever it was when
  // saved.
  EXPECT_EQ(p->Orientation, 0);
  EXPECT_EQ(p->Vertices.at(3), (TPoint3D{0, 0, -100}));
  EXPECT_EQ(p->Faces.at(1), (TFace{1, 3, 2}));
  // Equal bytes show that order, spacing and digits all survive; 15 significant digits are more
  // than the nine a float needs to come back exactly.
  EXPECT_EQ(scene.SaveToText(), bytes);
}

TEST(SceneReader, AcceptsAnyDecimalNumbersSeparatedByBlanks) {
  TSpaceScene scene;
  scene.LoadFromFile(DataPath("hand_written.scn"));
  ASSERT_EQ(scene.Count(), 3u);
  auto* cyl = dynamic_cast<TCilinder*>(scene.Body(0));
  ASSERT_NE(cyl, nullptr);
  EXPECT_EQ(cyl->Color.Red, 10);
  EXPECT_EQ(cyl->Color.Blue, 20);
  EXPECT_EQ(cyl->Color.Green, 30);
  EXPECT_EQ(cyl->Opacity, 0.5f);
  EXPECT_EQ(cyl->P1, (TPoint3D{1, 2, 3}));
  EXPECT_EQ(cyl->P2, (TPoint3D{4, 5, 6.5f}));
  EXPECT_EQ(cyl->Radius, 7);
  auto* cone = dynamic_cast<TConus*>(scene.Body(1));
  ASSERT_NE(cone, nullptr);
  EXPECT_FALSE(cone->Transparent);  // "T" is not "t"
  EXPECT_EQ(cone->P1, (TPoint3D{-1, -2, -3}));
  EXPECT_EQ(cone->Radius, 20);
  auto* cube = dynamic_cast<TPolygonicObject3D*>(scene.Body(2));
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->Kind, kKindCube);
  EXPECT_FALSE(cube->Transparent);  // "t " is not "t" either
  EXPECT_EQ(cube->Vertices.at(1), (TPoint3D{1, 0.5f, 0}));
  // The corners keep the order of the file; they are neither sorted nor rotated to begin with the
  // lowest index.
  EXPECT_EQ(cube->Faces.at(0), (TFace{2, 0, 1}));
  EXPECT_EQ(cube->Id, 2);
}

TEST(SceneReader, TransparencyLineMustBeExactlyLowerT) {
  for (auto [line, transparent] : {std::pair{"t", true}, {"T", false}, {"t ", false}, {"o", false}, {"", false}}) {
    TSpaceScene scene;
    // The empty case matters for position as well: a blank line here still counts as the
    // transparency line. If it were skipped, 0.5 would be taken for the letter and the rest of the
    // record would shift by one.
    scene.LoadFromText(std::string("1\r\n8\r\n0 0 0\r\n") + line + "\r\n0.5\r\n0 0 0\r\n5\r\n");
    ASSERT_EQ(scene.Count(), 1u);
    EXPECT_EQ(scene.Body(0)->Transparent, transparent) << '"' << line << '"';
  }
}

TEST(SceneReader, SavedSceneReloadsWithEveryPolyhedronUnoriented) {
  TSpaceScene scene;
  for (int mode = 1; mode <= 8; ++mode) MakeBodyFromDrag(scene, mode, 200, 150, 200 + 10 * mode, 170, 400, 300, kRed, 5);
  // Making one body transparent puts both letters and a fractional opacity into the round trip.
  scene.Body(3)->Transparent = true;
  scene.Body(3)->Opacity = 0.25f;
  std::string text = scene.SaveToText();
  TSpaceScene again;
  again.LoadFromText(text);
  ASSERT_EQ(again.Count(), 8u);
  for (size_t i = 0; i < again.Count(); ++i) {
    EXPECT_EQ(again.Body(i)->Kind, scene.Body(i)->Kind);
    EXPECT_EQ(again.Body(i)->Id, i);
    if (auto* p = dynamic_cast<TPolygonicObject3D*>(again.Body(i))) {
      EXPECT_EQ(p->Orientation, 0);
    }
  }
  // The texts match although the orientations may differ, since orientation is not saved.
  EXPECT_EQ(again.SaveToText(), text);
}

TEST(SceneReader, ValuesBeyondAFloatAreWrittenSoTheyReadBack) {
  TSpaceScene scene;
  scene.AddSphere(test::kRed, 3e38f, -3e38f, 0, 1);
  scene.ScaleAll(1e3);  // the centre overflows to infinity
  std::string text = scene.SaveToText();
  TSpaceScene again;
  again.LoadFromText(text);
  auto* s = dynamic_cast<TSphere*>(again.Body(0));
  // The overflowed centre is written as 3.40282346638529E+0038, a rounding slightly above FLT_MAX.
  // The reader must round it to the nearest float and accept it, while 1e39 is refused as too
  // large.
  EXPECT_EQ(s->Centre.x, FLT_MAX);
  EXPECT_EQ(s->Centre.y, -FLT_MAX);
  EXPECT_EQ(again.SaveToText(), text);
}

TEST(SceneReader, EmptySceneAndLoadingReplacesTheBodies) {
  TSpaceScene scene;
  // Current points at a body that loading removes, so the load has to clear it or it would dangle.
  scene.Current = scene.AddSphere(kRed, 0, 0, 0, 5);
  scene.LoadFromText("0\r\n");
  EXPECT_EQ(scene.Count(), 0u);
  EXPECT_EQ(scene.Current, nullptr);
  scene.LoadFromText("");  // an empty file reads as N = 0
  EXPECT_EQ(scene.Count(), 0u);
  // A count larger than the records present stops at the end of the file.
  scene.LoadFromText("3\r\n8\r\n0 0 0\r\no\r\n0\r\n1 2 3\r\n4\r\n");
  EXPECT_EQ(scene.Count(), 1u);
  // Blank lines after the last record count as the end of the file, not as the start of a damaged
  // record.
  scene.LoadFromText("3\r\n8\r\n0 0 0\r\no\r\n0\r\n1 2 3\r\n4\r\n\r\n \r\n");
  EXPECT_EQ(scene.Count(), 1u);
}

// A count of bodies may exceed the records present, but a record once begun must be complete and
// valid. The body being read when the error occurs is not kept, so bodiesLeft counts the whole
// records before it. With three vertices the valid face indices are 0 to 2, which makes 3 the
// first one refused.
TEST(SceneReader, DamagedFilesRaiseInOutErrorAndKeepEarlierBodies) {
  const std::string sphere = "8\r\n0 0 0\r\no\r\n0\r\n1 2 3\r\n4\r\n";
  struct Case {
    const char* name;
    std::string text;
    size_t bodiesLeft;
  } cases[] = {
      {"unknown kind", "2\r\n" + sphere + "9\r\n0 0 0\r\no\r\n0\r\n", 1},
      {"kind zero", "1\r\n0\r\n0 0 0\r\no\r\n0\r\n", 0},
      {"face index = vertex count", "2\r\n" + sphere + "10\r\n0 0 0\r\no\r\n0\r\n3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n1\r\n0 1 3\r\n", 1},
      {"negative face index", "1\r\n10\r\n0 0 0\r\no\r\n0\r\n3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n1\r\n0 1 -1\r\n", 0},
      {"word in a face line", "1\r\n10\r\n0 0 0\r\no\r\n0\r\n3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n1\r\n0 1 x\r\n", 0},
      {"word for a real", "2\r\n" + sphere + "8\r\n0 0 0\r\no\r\nhalf\r\n1 2 3\r\n4\r\n", 1},
      {"word for the count", "many\r\n", 0},
      {"real for a kind", "1\r\n8.5\r\n", 0},
      {"negative body count", "-1\r\n", 0},
      {"negative vertex count", "1\r\n1\r\n0 0 0\r\no\r\n0\r\n-2\r\n", 0},
      {"vertex count past the end", "1\r\n1\r\n0 0 0\r\no\r\n0\r\n2000000000\r\n0 0 0\r\n", 0},
      {"face count past the end", "1\r\n1\r\n0 0 0\r\no\r\n0\r\n1\r\n0 0 0\r\n5\r\n0\r\n", 0},
      {"not a finite real", "1\r\n8\r\n0 0 0\r\no\r\n0\r\nnan 0 0\r\n4\r\n", 0},
      {"real beyond a float", "1\r\n8\r\n0 0 0\r\no\r\n0\r\n0 0 0\r\n1e39\r\n", 0},
  };
  for (const Case& c : cases) {
    TSpaceScene scene;
    EXPECT_THROW(scene.LoadFromText(c.text), EInOutError) << c.name;
    EXPECT_EQ(scene.Count(), c.bodiesLeft) << c.name;
  }
}

TEST(SceneReader, ErrorMessageNamesTheLine) {
  TSpaceScene scene;
  try {
    scene.LoadFromText("1\r\n8\r\n0 0 0\r\no\r\nhalf\r\n");
    FAIL();
  } catch (const EInOutError& e) {
    std::string msg = ToUtf8(e.what());
    // Lines are counted from one: count, kind, colour, letter, then "half" as the fifth.
    EXPECT_NE(msg.find("строка 5"), std::string::npos) << msg;
    EXPECT_NE(msg.find("half"), std::string::npos) << msg;
  }
}

TEST(SceneReader, AnyLineEndAndNoLastLineEnd) {
  // CR LF, a lone CR and a lone LF each end a line; blanks pad the face line;
  // the last line has no line end.
  TSpaceScene scene;
  // CR LF has to count as one end. Taken as two, it would add an empty line after the colour,
  // which would be read as the transparency letter, leaving "t" to fail as the opacity.
  scene.LoadFromText("1\r10\n0 0 0\r\nt\n0.5\r3\n0 0 0\r1 0 0\n0 1 0\r\n2\r\n\t2  1 0 \r\n0 1");
  ASSERT_EQ(scene.Count(), 1u);
  const auto& p = dynamic_cast<const TPolygonicObject3D&>(*scene.Bodies()[0]);
  EXPECT_TRUE(p.Transparent);
  EXPECT_FLOAT_EQ(p.Opacity, 0.5f);
  ASSERT_EQ(p.Vertices.size(), 3u);
  EXPECT_FLOAT_EQ(p.Vertices[2].y, 1);
  ASSERT_EQ(p.Faces.size(), 2u);
  EXPECT_EQ(p.Faces[0], (TFace{2, 1, 0}));
  EXPECT_EQ(p.Faces[1], (TFace{0, 1}));
}

// A scene of more faces (or vertices) than any real one is refused at the
// count, naming the file; two bodies under the cap each still add up past it.
TEST(SceneFiles, SceneOverTheCapsIsRefusedNamingTheFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vexlo_space_caps_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Builds the shortest polyhedron record of a given size: vertices all at the origin and faces of
  // the single index 0. That index needs a vertex to exist, so a call with faces passes at least
  // one vertex.
  auto polyhedron = [](std::size_t vertices, std::size_t faces) {
    std::string s = "10\r\n0 0 0\r\no\r\n0\r\n" + std::to_string(vertices) + "\r\n";
    for (std::size_t i = 0; i < vertices; ++i) s += "0 0 0\r\n";
    s += std::to_string(faces) + "\r\n";
    for (std::size_t i = 0; i < faces; ++i) s += "0\r\n";
    return s;
  };
  // Twice this is more than the cap for an even or odd cap: a cap of 10 gives 6 + 6 = 12, a cap of
  // 11 also 6 + 6 = 12.
  const std::size_t half = kMaxSceneFaces / 2 + 1;
  struct Case {
    const char* name;
    std::string text;
    std::string words;
  } cases[] = {
      {"faces", "2\r\n" + polyhedron(1, half) + polyhedron(1, half), std::to_string(kMaxSceneFaces) + " граней"},
      {"vertices", "1\r\n" + polyhedron(kMaxSceneVertices + 1, 0), std::to_string(kMaxSceneVertices) + " вершин"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / "big.spa").string();
    WriteFileBytes(path, c.text);
    TSpaceScene scene;
    try {
      scene.LoadFromFile(path);
      ADD_FAILURE() << c.name;
    } catch (const EInOutError& e) {
      std::string msg = ToUtf8(e.what());
      EXPECT_NE(msg.find(path), std::string::npos) << msg;
      EXPECT_NE(msg.find("больше " + c.words),
                std::string::npos) << msg;
    }
  }
  // Just under the cap still reads.
  TSpaceScene scene;
  // The count equals kMaxSceneFaces itself, so the cap is inclusive.
  scene.LoadFromText("1\r\n" + polyhedron(1, kMaxSceneFaces));
  ASSERT_EQ(scene.Count(), 1u);
  EXPECT_EQ(dynamic_cast<const TPolygonicObject3D&>(*scene.Bodies()[0]).Faces.size(), kMaxSceneFaces);
  fs::remove_all(dir);
}

TEST(SceneFiles, SaveAndLoadThroughTheDisk) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vexlo_space_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "scene.spa").string();
  TSpaceScene scene;
  scene.AddCube(kBlue, 1, 2, 3, 40);
  scene.SaveToFile(path);
  // The file holds exactly the bytes of the text, with no translation of line ends on the way to
  // disk.
  EXPECT_EQ(ReadFileBytes(path), scene.SaveToText());
  scene.SaveToFile(path);  // overwrites
  TSpaceScene again;
  // Gives the scene a body beforehand, so the comparison below fails if loading adds to the scene
  // instead of replacing it.
  again.AddSphere(kRed, 0, 0, 0, 1);
  again.LoadFromFile(path);
  EXPECT_EQ(again.SaveToText(), scene.SaveToText());

  // A missing file empties the scene first, then fails.
  EXPECT_THROW(again.LoadFromFile((dir / "missing.spa").string()), EInOutError);
  EXPECT_EQ(again.Count(), 0u);
  // Saving does not create parent folders; a path through missing ones is an error.
  EXPECT_THROW(scene.SaveToFile((dir / "no" / "such" / "folder.spa").string()), EInOutError);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vx::space
