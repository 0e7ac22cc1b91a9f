// The construction file: every tag read and written back, hand-made files,
// steps and tool lists, number forms and the failure rules.
#include <clocale>
#include <locale>

#include "GeoTestSupport.h"
#include "geometry/model/GeoFile.h"
#include "geometry/model/GeoHistory.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TempDir.h"
#include "platform/Text.h"

namespace vx::geo::test {
namespace {

// Exercises loading, appending and saving of the text form of a construction, through
// LoadFromText, LoadFromFile, AppendFromText, SaveToText and SaveToFile. Each test starts with a
// fresh document attached to a recording host, loads a text or data file into it and then checks
// objects by their position, which is also the number other lines use to refer to them. Saving is
// checked by comparing exact text, so blanks and number forms matter. The parameterised error
// cases further down share the same fixture and check the exception type, the reported line and
// what stays in the document.
class GeoFile : public ::testing::Test {
 protected:
  void SetUp() override { doc.SetHost(&host); }
  // Declared before doc so that it is destroyed after it: members go in reverse order, and doc
  // holds a pointer to this host.
  TRecordingHost host;
  TGeoDocument doc;
};

TEST_F(GeoFile, EveryKindIsReadWithItsFields) {
  LoadFromFile(doc, DataPath("all_kinds.geo"));
  // An ASSERT, because the checks below index up to object 22 and must not run on a shorter list.
  ASSERT_EQ(doc.Objects().size(), 23u);
  EXPECT_EQ(doc.GivenCount, 23);
  EXPECT_EQ(doc.FileName, DataPath("all_kinds.geo"));
  EXPECT_DOUBLE_EQ(doc.Scale(), 25.5);
  // The tolerance follows the scale as 10 divided by it, here about 0.392.
  EXPECT_DOUBLE_EQ(doc.HitTol(), 10 / 25.5);
  EXPECT_EQ(doc.CenterX(), 1.25);
  EXPECT_EQ(doc.CenterY(), -2);
  EXPECT_TRUE(doc.ShowGrid);
  EXPECT_FALSE(doc.ShowAxes);

  auto* seg = At<TSegment>(doc, 3);
  ASSERT_NE(seg, nullptr);
  EXPECT_EQ(seg->P1, At<TPoint>(doc, 0));
  EXPECT_EQ(seg->Name, "a");
  EXPECT_EQ(At<TLine>(doc, 4)->Colour, 255u);
  auto* ray = At<TLuch>(doc, 5);
  EXPECT_EQ(ray->Name, "ray name");
  EXPECT_EQ(ray->Sound, "ray.wav");
  EXPECT_TRUE(ray->Marked());
  // Marked objects are collected in file order while loading: the ray at 5, then the point at 22.
  EXPECT_EQ(doc.Selected(), (std::vector<TGeo*>{ray, doc.Objects()[22]}));
  EXPECT_NE(At<TVector>(doc, 6), nullptr);
  // typeid compares the exact dynamic type, so an object of a class derived from TCircle would
  // fail here, where a cast would let it through.
  EXPECT_EQ(typeid(*doc.Objects()[7]), typeid(TCircle));
  auto* disc = At<TKrug>(doc, 8);
  EXPECT_TRUE(disc->ShowSize());
  EXPECT_EQ(disc->Centre, At<TPoint>(doc, 2));
  EXPECT_EQ(At<TCircle1>(doc, 9)->FixedRadius, 2.5);
  auto* arc = At<TArc>(doc, 10);
  EXPECT_EQ(arc->EndPoint, At<TPoint>(doc, 2));
  auto* poly = At<TPolygon>(doc, 11);
  EXPECT_EQ(poly->Vertices.size(), 3u);
  EXPECT_EQ(poly->Name, Cp("треугольник"));
  EXPECT_EQ(At<TPiece>(doc, 12)->Signature, "0110");
  EXPECT_EQ(At<TDistance>(doc, 13)->Caption(), "AB");
  EXPECT_EQ(At<TAngle>(doc, 14)->Vertex, At<TPoint>(doc, 0));
  EXPECT_EQ(At<TPoint>(doc, 15)->Parent1, seg);

  auto* cut = At<TPoint>(doc, 16);
  EXPECT_EQ(cut->Parent2, doc.Objects()[7]);
  EXPECT_EQ(cut->RootNo, 1);
  EXPECT_FALSE(cut->Visible());
  auto* turned = At<TPoint>(doc, 17);
  EXPECT_EQ(turned->Source, At<TPoint>(doc, 2));
  EXPECT_EQ(turned->Transform.TransformKind, tkRotation);
  EXPECT_EQ(turned->Transform.TransformParam, 90);
  EXPECT_EQ(turned->Name, "C'");
  EXPECT_EQ(At<TPoint>(doc, 18)->Transform.TransformObject, seg);
  EXPECT_EQ(At<TPoint>(doc, 19)->Transform.TransformParam, 0.5);
  auto* shifted = At<TPoint>(doc, 20);
  EXPECT_EQ(shifted->Transform.TransformObject, doc.Objects()[6]);
  EXPECT_EQ(shifted->Sound, "sounds\\d.wav");
  EXPECT_EQ(At<TPoint>(doc, 21)->Parent1, poly);
  auto* last = At<TPoint>(doc, 22);
  EXPECT_EQ(last->Name, Cp("Точка Ж"));
  EXPECT_EQ(last->Y, 1e-20);
  EXPECT_EQ(last->Flags(), 7);

  ASSERT_EQ(doc.Formulas.size(), 2u);
  EXPECT_EQ(doc.Formulas[0]->Text, "[AB]");
  EXPECT_EQ(doc.Formulas[1]->Tolerance, Cp("°"));
  EXPECT_EQ(doc.Disabled, " 221 222 ");
  // Every point lists the figures and measures that name it.
  EXPECT_EQ(At<TPoint>(doc, 1)->Figures.size(), 7u);
  EXPECT_EQ(At<TPoint>(doc, 0)->Measures.size(), 2u);
}

// Another construction of the same exercise (a hint) added to a board: its
// objects after the exercise's own come after the board's, referring to the
// board's given objects and to each other; its formulas and view stay out.
TEST_F(GeoFile, AppendingAddsAnotherConstructionsOwnObjects) {
  TGeoDocument board;
  LoadFromText(board, "40 0 0 0 0\r\nTPoint: 0 0 -1 -1 0 -1 0  1 A\r\nTPoint: 4 0 -1 -1 0 -1 0  1 B\r\n"
                      "TPoint: 1 1 -1 -1 0 -1 0  1 P\r\n");
  // The first two points repeat the board's A and B. The unknown line takes no number, so M is
  // object 2 of the hint. In "TSegment: 0 2 0 1" the 0 therefore means the board's own A, while
  // the 2 means M, which lands at position 3 because the board's P already holds position 2.
  const std::string hint =
      "80 5 5 0 0\r\nTPoint: 0 0 -1 -1 0 -1 0  1 A\r\nTPoint: 4 0 -1 -1 0 -1 0  1 B\r\nUnknown: 1\r\n"
      "TPoint: 2 0 -1 -1 0 -1 0  1 M\r\nTSegment: 0 2 0 1\r\nTFormula: [AB]\r\nGoTo: 0\r\n";
  // The last argument is how many leading objects both constructions share; the result counts only
  // the objects added, here M and the segment.
  EXPECT_EQ(AppendFromText(board, hint, 2), 2u);
  ASSERT_EQ(board.Objects().size(), 5u);
  auto* m = As<TPoint>(board.Objects()[3]);
  auto* am = As<TSegment>(board.Objects()[4]);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(am, nullptr);
  EXPECT_EQ(m->Name, "M");
  EXPECT_EQ(am->P1, board.Objects()[0]);
  EXPECT_EQ(am->P2, m);
  EXPECT_TRUE(board.Formulas.empty());
  EXPECT_EQ(board.Scale(), 40);
  // A board without the exercise's objects takes nothing.
  TGeoDocument bare;
  // The hint needs two shared objects and this board has none, so the call throws before adding
  // even M, which refers to nothing.
  EXPECT_THROW(AppendFromText(bare, hint, 2), EInOutError);
  EXPECT_TRUE(bare.Objects().empty());
}

TEST_F(GeoFile, SavingRightAfterLoadingWritesTheSameFile) {
  // Both files go into the same doc, so the second pass also shows that a load leaves nothing of
  // the previous construction behind.
  for (const char* name : {"all_kinds.geo", "header_only.geo"}) {
    SCOPED_TRACE(name);
    std::string original = ReadFileBytes(DataPath(name));
    LoadFromFile(doc, DataPath(name));
    EXPECT_EQ(SaveToText(doc), original);

    std::string copy = TempDir() + "copy.geo";
    SaveToFile(doc, copy);
    TGeoDocument again;
    LoadFromFile(again, copy);
    EXPECT_EQ(SaveToText(again), original);
  }
  // Only doc reports to the host, and its loads and saves must each end the busy state they begin.
  EXPECT_EQ(host.Busy, 0);
}

TEST_F(GeoFile, HeaderOnlyIsAnEmptyConstruction) {
  TPoint::Create(doc, 1, 1);  // whatever was there goes
  // Formulas are kept apart from the objects, so the load has to empty them as well.
  doc.Formulas.push_back(std::make_unique<TGeoFormula>());
  LoadFromFile(doc, DataPath("header_only.geo"));
  EXPECT_TRUE(doc.Objects().empty());
  EXPECT_TRUE(doc.Formulas.empty());
  EXPECT_EQ(doc.GivenCount, 0);
  EXPECT_EQ(doc.Scale(), 80);
  EXPECT_EQ(doc.CenterX(), -1.5);
  EXPECT_FALSE(doc.ShowGrid);
  EXPECT_TRUE(doc.ShowAxes);
  EXPECT_EQ(doc.GoToStep, -1);
}

TEST_F(GeoFile, HandMadeFileWithExtraBlanksOldTagsAndUnknownLines) {
  LoadFromFile(doc, DataPath("hand_made.geo"));
  ASSERT_EQ(doc.Objects().size(), 3u);  // the comment and "tpoint:" are skipped
  auto* a = At<TPoint>(doc, 0);
  EXPECT_EQ(a->X, 1.5);
  EXPECT_EQ(a->Name, "A  B");  // blanks inside a name stay
  EXPECT_EQ(At<TPoint>(doc, 1)->Name, "O");
  EXPECT_EQ(typeid(*doc.Objects()[2]), typeid(TCircle));  // "TCircle2:"
  // The blanks between the numbers are kept as read, and the value has a blank at both ends; the
  // saved line below has none at its end.
  EXPECT_EQ(doc.Disabled, " 221   254 ");                 // the second list only
  // Saving normalises the file: skipped lines are gone, the old circle tag becomes "TCircle:" and
  // surplus blanks between fields are dropped, while those inside a name remain.
  EXPECT_EQ(SaveToText(doc),
            "40 0.5 -0.5 1 0\r\n"
            "TPoint: 1.5 -2 -1 -1 0 -1 0  1 A  B\r\n"
            "TPoint: 3 4 -1 -1 0 -1 0  1 O\r\n"
            "TCircle: 1 0 0 1 c\r\n"
            "Disabled: 221   254\r\n");
}

TEST_F(GeoFile, GoToLineOpensAtThatStep) {
  LoadFromFile(doc, DataPath("goto.geo"));
  EXPECT_EQ(doc.Objects().size(), 3u);
  EXPECT_EQ(doc.RedoStack().size(), 2u);
  // The file holds five objects, but only those on the board after going to step 2 (positions 0 to
  // 2) count as given; the other two wait on the redo stack.
  EXPECT_EQ(doc.GivenCount, 3);
  EXPECT_EQ(doc.GoToStep, 2);
  // Only the objects up to the step are written, and the step again.
  std::string saved = SaveToText(doc);
  EXPECT_EQ(saved,
            "40 0 0 1 1\r\n"
            "TPoint: 0 0 -1 -1 0 -1 0  1 A\r\n"
            "TPoint: 4 0 -1 -1 0 -1 0  1 B\r\n"
            "TPoint: 0 3 -1 -1 0 -1 0  1 C\r\n"
            "GoTo: 2\r\n");
  EXPECT_TRUE(Redo(doc));
  // Redo tells whether more steps remain, not whether it did anything: this call still brings back
  // the fifth object.
  EXPECT_FALSE(Redo(doc));
  EXPECT_EQ(doc.Objects().size(), 5u);
}

TEST_F(GeoFile, StepBelowMinusOneEmptiesTheBoardAndStops) {
  LoadFromText(doc, "40 0 0 0 0\r\nTPoint: 0 0 -1 -1 0 -1 0  1 A\r\nGoTo: -7\r\nGoTo: 99\r\n");
  EXPECT_EQ(doc.Objects().size(), 1u);  // the second line brought it back
  // The step is stored as written, not cut down to the last object's position, which is 0.
  EXPECT_EQ(doc.GoToStep, 99);
}

TEST_F(GeoFile, ReadsPointsWhateverTheLocale) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The new locale owns the facet and deletes it with its last copy, so there is no delete here.
  std::locale saved = std::locale::global(std::locale(std::locale::classic(), new Comma));
  // Copied into a string because the buffer setlocale returns may be overwritten by later calls.
  std::string cSaved = std::setlocale(LC_NUMERIC, nullptr);
  // Where a comma locale is installed, the C library uses it too.
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU.CP1251"})
    if (std::setlocale(LC_NUMERIC, name)) break;
  LoadFromText(doc, "40 0 0 0 0\r\nTPoint: 1.5 -0.25 -1 -1 0 -1 0  1 A\r\n");
  std::string text = SaveToText(doc);
  // Both locales are put back before the first ASSERT, since a failing one leaves the function and
  // later tests would run with the comma.
  std::setlocale(LC_NUMERIC, cSaved.c_str());
  std::locale::global(saved);
  ASSERT_EQ(doc.Objects().size(), 1u);
  EXPECT_EQ(At<TPoint>(doc, 0)->X, 1.5);
  // The blank after -0.25 makes the match cover the whole number.
  EXPECT_NE(text.find("TPoint: 1.5 -0.25 "), std::string::npos);
}

TEST_F(GeoFile, WrittenLinesFieldByField) {
  TPoint* a = TPoint::Create(doc, 1.5, -2);
  a->Name = "A";
  TPoint* b = TPoint::Create(doc, 1.0 / 3, 0.1 + 0.2);
  TPoint* c = TPoint::Create(doc, 1e-20, 123456789012345678.0);
  TLine* l1 = TLine::Create(doc, *a, *b);
  TCircle1* k = TCircle1::Create(doc, *c, 2);
  TPoint* cut = TPoint::Create(doc, 7, 8, l1, k, 2);
  cut->SetFlags(0);
  TPoint* img = TPoint::CreateImage(*a, {tkRotation, c, 45});
  img->Name = "A'";
  img->Sound = "a.wav";
  TPoint* mirror = TPoint::CreateImage(*a, {tkSymmetry, l1, 0});
  EXPECT_EQ(a->SaveLine(), "TPoint: 1.5 -2 -1 -1 0 -1 0  1 A");
  // Numbers are written with at most 15 significant digits and no trailing zeros, so 0.1 + 0.2,
  // stored as slightly more than 0.3, comes out as 0.3.
  EXPECT_EQ(b->SaveLine(), "TPoint: 0.333333333333333 0.3 -1 -1 0 -1 0  1 ");
  EXPECT_EQ(c->SaveLine(), "TPoint: 1E-20 1.23456789012346E+17 -1 -1 0 -1 0  1 ");
  EXPECT_EQ(cut->SaveLine(), "TPoint: 7 8 3 4 2 -1 0  0 ");
  // Compared from the parents on, leaving the computed coordinates out. The fields are no parents,
  // root 0, source 0, transform 1 (rotation) about object 2 by 45, flags 1 and the name; a sound
  // follows after an opening quote that is never closed.
  EXPECT_EQ(img->SaveLine().substr(img->SaveLine().find(" -1 -1 0 0")),
            " -1 -1 0 0 1 2 45 1 A' \"a.wav");
  // A symmetry writes its kind 2 and its axis, object 3, but no parameter, so the flags follow
  // directly.
  EXPECT_EQ(mirror->SaveLine().substr(mirror->SaveLine().find(" -1 -1 0 0")), " -1 -1 0 0 2 3 1 ");
  EXPECT_EQ(k->SaveLine(), "TCircle1: 2 2 0 1 ");
}

TEST_F(GeoFile, NamesAndSoundsStayOnTheirLine) {
  TPoint* a = TPoint::Create(doc, 0, 0);
  // A double quote starts the sound and a line break ends the object, so saving turns quotes into
  // single ones and each CR or LF into a blank; CR LF thus gives two. Written raw, this name would
  // load as a second point and the sound below as a GoTo line.
  a->Name = "say \"hi\"\r\nTPoint: 5 5 -1 -1 0 -1 0  1 X";
  a->Sound = "s.wav\nGoTo: -1";
  std::string text = SaveToText(doc);
  TGeoDocument again;
  LoadFromText(again, text);
  ASSERT_EQ(again.Objects().size(), 1u);
  EXPECT_EQ(again.Objects()[0]->Name, "say 'hi'  TPoint: 5 5 -1 -1 0 -1 0  1 X");
  EXPECT_EQ(again.Objects()[0]->Sound, "s.wav GoTo: -1");
  EXPECT_EQ(again.GoToStep, -1);
}

struct TBadLine {
  const char* text;
  bool conversion;  // EConvertError, else EInOutError
  // Objects read before the failing line; GivenCount must equal it too.
  std::size_t kept;
  const char* line;
};

// Shown in test names: the line that fails.
void PrintTo(const TBadLine& c, std::ostream* os) { *os << "line " << c.line; }

// GeoFile already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GeoFileErrors : public GeoFile, public ::testing::WithParamInterface<TBadLine> {};

TEST_P(GeoFileErrors, EndTheLoadKeepingWhatWasRead) {
  const TBadLine& c = GetParam();
  std::string text = c.text;
  try {
    LoadFromText(doc, text, "c:\\course\\task.geo");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_TRUE(c.conversion) << e.what();
    EXPECT_NE(std::string(e.what()).find(Cp("Строка ") + c.line + ":"), std::string::npos) << e.what();
  } catch (const EInOutError& e) {
    EXPECT_FALSE(c.conversion) << e.what();
    EXPECT_NE(std::string(e.what()).find(Cp("Строка ") + c.line + ":"), std::string::npos) << e.what();
  }
  EXPECT_EQ(doc.Objects().size(), c.kept);
  EXPECT_EQ(doc.GivenCount, static_cast<int>(c.kept));
  // The file name is set even though the load failed.
  EXPECT_EQ(doc.FileName, "c:\\course\\task.geo");
  // The exception must not leave the host busy or hidden.
  EXPECT_EQ(host.Busy, 0);
  EXPECT_FALSE(host.Hidden);
}

#define HDR "40 0 0 0 0\r\n"
#define PT_A "TPoint: 0 0 -1 -1 0 -1 0  1 A\r\n"
#define PT_B "TPoint: 1 0 -1 -1 0 -1 0  1 B\r\n"
// A field that is missing, unreadable or out of range gives EConvertError; a readable number that
// refers to an unsuitable object gives EInOutError. For example, "TPolygon: 3 0 1 0 1" takes 0 1 0
// as its three vertices and 1 as the colour, so the flags are missing.
INSTANTIATE_TEST_SUITE_P(
    Lines, GeoFileErrors,
    ::testing::Values(
        TBadLine{"", true, 0, "1"},
        TBadLine{"40 0 0 0", true, 0, "1"},
        TBadLine{"40 0 0 yes 0", true, 0, "1"},
        TBadLine{"0 0 0 0 0", true, 0, "1"},
        TBadLine{"-40 0 0 0 0", true, 0, "1"},
        TBadLine{HDR PT_A "TPoint: 1,5 0 -1 -1 0 -1 0  1 B", true, 1, "3"},
        TBadLine{HDR PT_A "TPoint: nan 0 -1 -1 0 -1 0  1 B", true, 1, "3"},
        TBadLine{HDR PT_A "TPoint: 1e999 0 -1 -1 0 -1 0  1 B", true, 1, "3"},
        TBadLine{HDR PT_A "TPoint: inf 0 -1 -1 0 -1 0  1 B", true, 1, "3"},
        TBadLine{HDR PT_A PT_B "TSegment: 0 1", true, 2, "4"},            // no colour
        TBadLine{HDR PT_A PT_B "TSegment: 0 1 0", true, 2, "4"},          // no flags
        TBadLine{HDR PT_A PT_B "TSegment: 0 1 0 256 ", true, 2, "4"},     // not a flag byte
        TBadLine{HDR PT_A PT_B "TSegment: 0 2 0 1 ", false, 2, "4"},      // not read yet
        TBadLine{HDR PT_A PT_B "TSegment: 0 -1 0 1 ", false, 2, "4"},     // not optional
        TBadLine{HDR PT_A PT_B "TSegment: 0 1 0 1 \r\nTLine: 2 1 0 1 ", false, 3, "5"},  // not a point
        TBadLine{HDR PT_A "TPoint: 0 0 0 -1 0 -1 0  1 ", false, 1, "3"},  // on a point
        TBadLine{HDR PT_A "TPoint: 0 0 -1 -1 0 -1 5  1 ", true, 1, "3"},  // no such transform
        TBadLine{HDR PT_A "TPoint: 0 0 -1 -1 0 0 1 0  1 ", true, 1, "3"}, // rotation without angle
        TBadLine{HDR PT_A "TPoint: 0 0 -1 -1 99999999999 -1 0  1 ", true, 1, "3"},
        TBadLine{HDR PT_A PT_B "TLine: 0 1 0 1 \r\nTPoint: 0 0 -1 2 0 -1 0  1 ", false, 3, "5"},
        TBadLine{HDR PT_A PT_B "TPolygon: 3 0 1 0 1", true, 2, "4"},
        TBadLine{HDR PT_A PT_B "TPolygon: -1 0 1", true, 2, "4"},
        TBadLine{HDR PT_A PT_B "TCircle1: 0 r 0 1 ", true, 2, "4"},
        TBadLine{HDR PT_A "GoTo: x", true, 1, "3"},
        TBadLine{HDR PT_A PT_B "TPiece: 01 0", true, 2, "4"}));

TEST_F(GeoFile, WhatNoRealFileNeedsIsRefused) {
  const std::string head = HDR PT_A PT_B;
  std::string formulas;
  for (std::size_t i = 0; i <= kMaxFormulas; ++i) formulas += "TFormula: [AB]\r\n";
  // Passing a limit is an EInOutError, even for the polygon count. That line is also far too short
  // for its count, which would give EConvertError, so the count has to be checked before the
  // vertices are read.
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      {head + "TPoint: 0 0 -1 -1 0 -1 0  1 " + std::string(kMaxNameLength + 1, 'N') + "\r\n", "4"},
      {head + "TPoint: 0 0 -1 -1 0 -1 0  1 A\"" + std::string(kMaxNameLength + 1, 's') + "\r\n", "4"},
      {head + "TPolygon: " + std::to_string(kMaxPolygonVertices + 1) + " 0 1 0 1\r\n", "4"},
      {head + "TFormula: [" + std::string(kMaxFormulaLength, 'x') + "]\r\n", "4"},
      {head + formulas, std::to_string(kMaxFormulas + 4)},
  };
  for (const auto& c : cases) {
    try {
      LoadFromText(doc, c.text);
      // ADD_FAILURE rather than FAIL, so the remaining cases still run.
      ADD_FAILURE() << "read: line " << c.line;
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(Cp("Строка ") + c.line + ":"), std::string::npos) << ToUtf8(e.what());
    }
  }
  // The longest name that is allowed reads.
  LoadFromText(doc, head + "TPoint: 0 0 -1 -1 0 -1 0  1 " + std::string(kMaxNameLength, 'N') + "\r\n");
  EXPECT_EQ(doc.Objects().size(), 3u);
}

TEST_F(GeoFile, ReferenceToAnObjectNotReadYetInAFile) {
  EXPECT_THROW(LoadFromFile(doc, DataPath("bad_reference.geo")), EInOutError);
  EXPECT_EQ(doc.Objects().size(), 2u);
  EXPECT_EQ(doc.GivenCount, 2);
}

TEST_F(GeoFile, MissingFileClearsTheBoardAndFails) {
  // Loaded first so that there is something to clear: three objects on the board, two to redo and
  // step 2.
  LoadFromFile(doc, DataPath("goto.geo"));
  // The old construction is cleared even though the new file cannot be opened.
  EXPECT_THROW(LoadFromFile(doc, DataPath("no_such_file.geo")), EInOutError);
  EXPECT_TRUE(doc.Objects().empty());
  EXPECT_TRUE(doc.RedoStack().empty());
  EXPECT_EQ(doc.GoToStep, -1);
  EXPECT_EQ(host.Busy, 0);
}

TEST_F(GeoFile, SavingWhereNoFileCanBeMadeFails) {
  // The folder does not exist and saving does not create it; the busy state must still end.
  EXPECT_THROW(SaveToFile(doc, DataPath("no_such_folder/out.geo")), EInOutError);
  EXPECT_EQ(host.Busy, 0);
}

}  // namespace
}  // namespace vx::geo::test
