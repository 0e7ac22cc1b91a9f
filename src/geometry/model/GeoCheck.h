// Grading a pupil's construction against the criteria the exercise author
// put beside the exercise file (all named by appending a suffix to it):
//   ".1"   the exercise with the flags of the answer: copied onto the pupil's
//          objects (reveals, hides or marks them); grades nothing;
//   ".2"   one formula a line that must come out as zero on the pupil's
//          construction; a number after the formula's last "]" is its
//          tolerance (1e-6 without one);
//   ".3"   a reference construction whose marked objects must all be among
//          the pupil's visible objects;
//   ".5"   a reference construction whose marked objects must match the
//          pupil's marked objects both ways (extra marks are errors);
//   ".6"   a construction that then replaces the pupil's (a full solution);
//   ".wav" a sound played at the end.
// Each step runs only when its file exists, in this order; the result is the
// one of the last grading step (".2", ".3", ".5") that ran: 0 when none ran,
// 1 right, 2 errors.
//
// Plain model code: the pupil's board and the checking board are documents;
// the form (or a command-line tool) shows the verdicts and plays the sound
// through TCheckHost.
#pragma once
#include <cstdint>
#include <string>

#include "geometry/model/GeoDocument.h"

namespace vx {
class TFormula;
}

namespace vx::geo {

// Result codes of a check.
enum TCheckCode : std::uint8_t { ccNothing = 0, ccRight = 1, ccWrong = 2 };

// Differences below this are equal (positions, lengths, radii, perimeters);
// also the tolerance of a ".2" formula without one of its own.
constexpr double kCheckEpsilon = 1e-6;

// The verdicts (code page): "Чертеж верный", "Исправьте ошибку" and
// "Не вижу точки " + the name with its Latin letters in capitals + "...".
std::string RightVerdict();
std::string WrongVerdict();
std::string MissingPointVerdict(const std::string& name);

// What the check asks of the form that runs it.
class TCheckHost {
 public:
  virtual ~TCheckHost() = default;
  // A verdict for the pupil: kind 1 right (blue), 2 wrong (red).
  virtual void ShowResult(const std::string& /*text*/, std::uint8_t /*kind*/) {}
  // Why the verdict just shown is wrong, in the pupil's words and the
  // exercise's names («AC не равно BC», «Отрезок AB не построен»); shown
  // beside the verdict, which stays as it is.
  virtual void ShowReason(const std::string& /*reason*/) {}
  // Play the wave file at the end of the check; failures are the host's to
  // ignore.
  virtual void PlayWave(const std::string& /*path*/) {}
};

// Runs the steps above on the pupil's board `geo`, loading the reference
// constructions into `geoCheck`. cnsFile: the exercise file as delivered
// (course-logic path). Criteria that cannot grade (an empty ".2" or one with
// a line that does not read as a formula; a ".3" or ".5" that is empty, cut
// inside a line, unreadable or has nothing marked) raise EInOutError naming
// the file before anything is shown or changed: nothing is graded. A ".2"
// formula that cannot be evaluated on the pupil's construction (a division by
// zero) ends the check with an EMathError in Russian naming it (verdicts
// already shown stay).
std::uint8_t Check(TGeoDocument& geo, TGeoDocument& geoCheck, const std::string& cnsFile, TCheckHost& host);

// Gives every variable of the formula the value of the quantity its name
// denotes on the board:
//   a name of one point name-part ("a", "a1") is the length of the last
//     segment or vector of that name, else the size (radians) of the last
//     angle of that caption;
//   a name of two or three point names ("ab", "a1b2", "abc") is the last
//     measure whose caption is the names in reverse order, else in order,
//     else the distance of the two points or the angle at the middle one of
//     three (computed; nothing is added to the board);
//   a part starts at the first character and at every later character that
//     is not a digit. Names compare without regard to the case of a to z,
//     a Cyrillic look-alike being its Latin letter (platform/LookAlikes.h).
// Returns false when a name denotes nothing: `missing` is then the part
// that was not found (for four or more point names with no measure of that
// caption, the whole name).
bool FormulaValue(const TGeoDocument& geo, TFormula& formula, std::string& missing);

// Whether the reference object a and the pupil's object b are the same
// geometric object (a and b are not interchangeable):
//   points: same place; a named reference point needs the same name (a
//     Cyrillic look-alike being its Latin letter: «С» is C);
//   circles (any kind): equal centres and radii; arcs only match arcs with
//     equal ends; a reference disc only matches a disc;
//   straight figures of any kinds on one line; a reference segment or vector
//     also needs the same length;
//   polygons: equal perimeters.
bool GeoEqual(const TGeo& a, const TGeo& b);

// Steps of Check, for the form and tests. Each takes the companion's path.
// ".1": copies the flags of the file's objects onto the pupil's objects at
// the same positions and redraws the pupil's board.
void ApplyFlags(TGeoDocument& geo, TGeoDocument& geoCheck, const std::string& path);
// ".2": the number of formulas off by more than their tolerance, or -1 when
// a name is missing (then `missing` holds it). `reason`, when given, gets the
// first formula that is off in words («AC не равно BC»).
int CountFormulaErrors(const TGeoDocument& geo, const std::string& path, std::string& missing,
                       std::string* reason = nullptr);
// One ".2" line judged on the board as the check judges it (the author's
// list of criteria shows it live).
struct TCriterionValue {
  enum TState { Met, NotMet, NoName, Unreadable, Unevaluable };
  TState State = Unreadable;
  double Value = 0;      // Met, NotMet: the formula's value
  double Tolerance = 0;  // Met, NotMet: what it may be off by
  std::string Missing;   // NoName: the name part that denotes nothing
  std::string Error;     // Unreadable, Unevaluable: why (code page)
};
TCriterionValue EvaluateCriterion(const TGeoDocument& geo, const std::string& line);
// Loads the exercise into geoCheck to count its own objects, then the
// construction at `path` (a reference or an answer), which starts with the
// same objects; its given points move to where the pupil has them (he may
// have dragged them) and the construction is recomputed on them. A given
// object that is no point on either board keeps its place.
void LoadReference(const TGeoDocument& geo, TGeoDocument& geoCheck, const std::string& cnsFile,
                   const std::string& path);
// ".3" and ".5": loads the exercise and then the reference into geoCheck,
// moves the reference's given points to where the pupil has them and
// recomputes it; returns the number of misses. `reason`, when given, gets the
// first miss in words («Отрезок CM не построен», «Точка C не на месте»,
// «Лишняя отметка: отрезок AB»).
int CountReferenceMisses(const TGeoDocument& geo, TGeoDocument& geoCheck, const std::string& cnsFile,
                         const std::string& path, bool bothWays, std::string* reason = nullptr);

}  // namespace vx::geo
