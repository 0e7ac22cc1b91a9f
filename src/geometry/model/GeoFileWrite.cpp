// Writing construction files: each object's line (SaveLine) and the file.
#include <string>

#include "geometry/model/GeoFile.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/ScopeExit.h"

namespace vx::geo {

namespace {

std::string Real(double v) { return FormatReal(v, 15); }

// An object is written as its position in its board's list, the number the reader looks up again.
// A missing object becomes -1, which the reader accepts only where the reference is optional.
std::string Ref(const TGeo* obj) { return std::to_string(obj ? obj->Board->ObjectIndex(obj) : -1); }

// A name or sound goes on one line and a name cannot hold the quote that
// starts the sound: line breaks become blanks, quotes in a name apostrophes.
std::string OneLine(std::string s, bool isName) {
  for (char& c : s) {
    // One character replaces one, so CR LF becomes two blanks. Quotes in a sound may stay, because
    // the reader splits at the first quote of the tail only.
    if (c == '\r' || c == '\n') c = ' ';
    else if (isName && c == '"') c = '\'';
  }
  return s;
}

// Flags, then a blank and the name, then the sound after a quote.
std::string FlagsAndTail(const TGeo& obj) {
  std::string s = std::to_string(obj.Flags()) + " " + OneLine(obj.Name, true);
  // The quote is never closed: the reader takes all that follows it. Flags 3, name A and sound
  // a.wav give: 3 A "a.wav
  if (!obj.Sound.empty()) s += " \"" + OneLine(obj.Sound, false);
  return s;
}

std::string FigureEnd(const TFigure& f) { return std::to_string(f.Colour) + " " + FlagsAndTail(f); }

std::string Straight(const char* tag, const TFigureLine& f) {
  return std::string(tag) + " " + Ref(f.P1) + " " + Ref(f.P2) + " " + FigureEnd(f);
}

}  // namespace

std::string TPoint::SaveLine() const {
  // The reader takes fields by position, so this order must match ReadPoint exactly.
  std::string s = "TPoint: " + Real(X) + " " + Real(Y) + " " + Ref(Parent1) + " " + Ref(Parent2) +
                  " " + std::to_string(RootNo) + " " + Ref(Source) + " " +
                  std::to_string(Transform.TransformKind) + " ";
  // The kind tells the reader which fields follow, so these cases must stay the same as those in
  // ReadPoint. Other kinds add nothing but a second blank, which the reader trims.
  switch (Transform.TransformKind) {
    case tkRotation:
    case tkHomothety:
      s += Ref(Transform.TransformObject) + " " + Real(Transform.TransformParam);
      break;
    case tkSymmetry:
    case tkTranslation:
      s += Ref(Transform.TransformObject);
      break;
    default:
      break;
  }
  return s + " " + FlagsAndTail(*this);
}

std::string TLine::SaveLine() const { return Straight("TLine:", *this); }
std::string TLuch::SaveLine() const { return Straight("TLuch:", *this); }
std::string TSegment::SaveLine() const { return Straight("TSegment:", *this); }
std::string TVector::SaveLine() const { return Straight("TVector:", *this); }

std::string TCircle::SaveLine() const {
  return "TCircle: " + Ref(Centre) + " " + Ref(OnPoint) + " " + FigureEnd(*this);
}

std::string TKrug::SaveLine() const {
  return "TKrug: " + Ref(Centre) + " " + Ref(OnPoint) + " " + FigureEnd(*this);
}

std::string TCircle1::SaveLine() const {
  return "TCircle1: " + Ref(Centre) + " " + Real(FixedRadius) + " " + FigureEnd(*this);
}

std::string TArc::SaveLine() const {
  return "TArc: " + Ref(Centre) + " " + Ref(StartPoint) + " " + Ref(EndPoint) + " " + FigureEnd(*this);
}

std::string TPolygon::SaveLine() const {
  // The count comes first so that the reader knows where the vertices end and the colour begins:
  // vertices at 0, 1 and 2 give "3 0 1 2".
  std::string s = "TPolygon: " + std::to_string(Vertices.size());
  for (const TPoint* v : Vertices) s += " " + Ref(v);
  return s + " " + FigureEnd(*this);
}

std::string TPiece::SaveLine() const {
  // ReadPiece reads no name or sound, so none is written. The signature is read up to the next
  // blank and must not contain one.
  return "TPiece: " + Signature + " " + std::to_string(Colour) + " " + std::to_string(Flags());
}

std::string TDistance::SaveLine() const {
  return "TDistance: " + Ref(P1) + " " + Ref(P2) + " " + FlagsAndTail(*this);
}

std::string TAngle::SaveLine() const {
  return "TAngle: " + Ref(A) + " " + Ref(Vertex) + " " + Ref(C) + " " + FlagsAndTail(*this);
}

std::string SaveToText(const TGeoDocument& board) {
  std::vector<std::string> lines;
  lines.push_back(Real(board.Scale()) + " " + Real(board.CenterX()) + " " + Real(board.CenterY()) + " " +
                  (board.ShowGrid ? "1" : "0") + " " + (board.ShowAxes ? "1" : "0"));
  // List order matters: the reader refuses a reference to an object it has not read yet.
  for (const TGeo* obj : board.Objects()) lines.push_back(obj->SaveLine());
  for (const auto& formula : board.Formulas) lines.push_back("TFormula: " + OneLine(formula->Text, false));
  // This follows the objects because the reader carries out the step as soon as it meets the line.
  // -1 means no step is set.
  if (board.GoToStep > -1) lines.push_back("GoTo: " + std::to_string(board.GoToStep));
  std::string disabled = Trim(OneLine(board.Disabled, false));
  if (!disabled.empty()) lines.push_back("Disabled: " + disabled);
  return JoinLines(lines);
}

void SaveToFile(const TGeoDocument& board, const std::string& path) {
  board.Host().BeginBusy(false);
  // EndBusy also runs when building the text or writing the file throws.
  const TScopeExit endBusy([&] { board.Host().EndBusy(); });
  WriteFileAtomic(path, SaveToText(board));
}

}  // namespace vx::geo
