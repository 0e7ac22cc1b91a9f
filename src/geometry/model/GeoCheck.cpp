#include "geometry/model/GeoCheck.h"

#include <algorithm>
#include <cmath>

#include "common/model/Criteria.h"
#include "formula/model/Formula.h"
#include "formula/model/MyMath.h"
#include "geometry/model/GeoEngine.h"
#include "geometry/model/GeoFile.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/LookAlikes.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

char LatinLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char LatinUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Names compare without regard to the case of the Latin letters only, and
// a Cyrillic look-alike is its Latin letter (a point «С» is C).
bool SameLatin(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LatinLower(FoldLookAlike(a[i])) != LatinLower(FoldLookAlike(b[i]))) return false;
  return true;
}

std::string UpperLatin(std::string s) {
  for (char& c : s) c = LatinUpper(c);
  return s;
}

// "AB" -> A, B; "A1B2" -> A1, B2: a part begins at the first character and
// at every later character that is not a digit.
std::vector<std::string> SplitPointNames(const std::string& name) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < name.size(); ++i) {
    bool digit = name[i] >= '0' && name[i] <= '9';
    if (i == 0 || !digit) parts.emplace_back();
    parts.back() += name[i];
  }
  return parts;
}

template <class T>
const T* LastOf(const TGeoDocument& geo, auto&& fits) {
  const auto& objects = geo.Objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (auto* t = As<const T>(*it); t && fits(*t)) return t;
  return nullptr;
}

const TPoint* PointNamed(const TGeoDocument& geo, const std::string& name) {
  return LastOf<TPoint>(geo, [&](const TPoint& p) { return SameLatin(p.Name, name); });
}

const TMeasure* MeasureCaptioned(const TGeoDocument& geo, const std::string& caption) {
  return LastOf<TMeasure>(geo, [&](const TMeasure& m) { return SameLatin(m.Caption(), caption); });
}

// The angle at `vertex` between the rays to a and to c, as TAngle measures it.
double AngleValue(const TPoint& a, const TPoint& vertex, const TPoint& c) {
  double ux = a.X - vertex.X, uy = a.Y - vertex.Y;
  double wx = c.X - vertex.X, wy = c.Y - vertex.Y;
  double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
  if (lu == 0 || lw == 0) return 0;
  double cosine = std::clamp((ux * wx + uy * wy) / (lu * lw), -1.0, 1.0);
  return std::acos(cosine);
}

// The value of one variable; false with `missing` when it denotes nothing.
bool NameValue(const TGeoDocument& geo, const std::string& name, double& value, std::string& missing) {
  std::vector<std::string> parts = SplitPointNames(name);
  if (parts.empty()) {
    missing = name;
    return false;
  }
  if (parts.size() == 1) {
    const std::string& part = parts[0];
    if (auto* s = LastOf<TSegment>(geo, [&](const TSegment& s) { return SameLatin(s.Name, part); })) {
      value = s->Size();
      return true;
    }
    if (auto* a = LastOf<TAngle>(geo, [&](const TAngle& a) { return SameLatin(a.Caption(), part); })) {
      value = a->Value();
      return true;
    }
    missing = part;
    return false;
  }
  std::vector<const TPoint*> points;
  for (const std::string& part : parts) {
    const TPoint* p = PointNamed(geo, part);
    if (!p) {
      missing = part;
      return false;
    }
    points.push_back(p);
  }
  std::string forward, backward;
  for (const std::string& part : parts) forward += part;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) backward += *it;
  const TMeasure* measure = MeasureCaptioned(geo, backward);
  if (!measure) measure = MeasureCaptioned(geo, forward);
  if (measure) {
    value = measure->Value();
    return true;
  }
  // No measure of that caption: the distance of two points, the angle of
  // three, computed on the spot. (Nothing is added to the pupil's board: a
  // new object would empty his redo stack.)
  if (points.size() == 2) {
    value = Distance(points[0]->X, points[0]->Y, points[1]->X, points[1]->Y);
    return true;
  }
  if (points.size() == 3) {
    value = AngleValue(*points[0], *points[1], *points[2]);
    return true;
  }
  // Four or more point names denote no quantity.
  missing = name;
  return false;
}

// A ".2" tolerance: the number after the formula ("." or "," as separator);
// a text that is no number gives 0, an empty one the default.
double ToleranceOf(const std::string& text) {
  std::string t = Trim(text);
  if (t.empty()) return kCheckEpsilon;
  std::replace(t.begin(), t.end(), ',', '.');
  long double v = 0;
  if (!TryParseReal(t, v) || !std::isfinite(static_cast<double>(v))) return 0;
  return static_cast<double>(v);
}

bool Near(double a, double b) { return std::fabs(a - b) < kCheckEpsilon; }

bool PointsEqual(const TPoint& a, const TPoint& b) {
  if (!Near(a.X, b.X) || !Near(a.Y, b.Y)) return false;
  return a.Name.empty() || FoldLookAlikes(a.Name) == FoldLookAlikes(b.Name);
}

bool CirclesEqual(const TCircle& a, const TCircle& b) {
  if (!PointsEqual(*a.Centre, *b.Centre) || !Near(a.Radius(), b.Radius())) return false;
  auto* arcA = As<const TArc>(&a);
  auto* arcB = As<const TArc>(&b);
  if (arcA || arcB) {
    if (!arcA || !arcB) return false;
    if (!PointsEqual(*arcA->StartPoint, *arcB->StartPoint) || !PointsEqual(*arcA->EndPoint, *arcB->EndPoint))
      return false;
  }
  if (As<const TKrug>(&a) && !As<const TKrug>(&b)) return false;
  return true;
}

bool LinesEqual(const TFigureLine& a, const TFigureLine& b) {
  double ax = a.P2->X - a.P1->X, ay = a.P2->Y - a.P1->Y;
  double bx = b.P2->X - b.P1->X, by = b.P2->Y - b.P1->Y;
  double cx = b.P1->X - a.P2->X, cy = b.P1->Y - a.P2->Y;
  if (bx == 0 && by == 0) {
    // A figure whose two points coincide lies on every line through them:
    // it only stands for a reference of no length at the same place.
    return ax == 0 && ay == 0 && Near(a.P1->X, b.P1->X) && Near(a.P1->Y, b.P1->Y);
  }
  if (std::fabs(ax * by - ay * bx) >= kCheckEpsilon) return false;
  if (std::fabs(cx * by - cy * bx) >= kCheckEpsilon) return false;
  if (As<const TSegment>(&a)) return Near(a.Size(), b.Size());
  return true;
}

// The marked objects of a board, in list order.
std::vector<const TGeo*> MarkedObjects(const TGeoDocument& doc) {
  std::vector<const TGeo*> out;
  for (const TGeo* o : doc.Objects())
    if (o->Marked()) out.push_back(o);
  return out;
}

// The formula lines of a ".2" file (blank lines hold none); an empty file
// and a line that does not read as a formula whole are refused.
std::vector<std::string> ReadFormulaCriteria(const std::string& path) {
  std::vector<std::string> formulas;
  const std::vector<std::string> lines = ReadLines(path);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    const std::string where = Cp("строка ") + std::to_string(i + 1) + ": ";
    TFormula formula;
    try {
      formula.SetText(lines[i]);
    } catch (const EConvertError& e) {
      BadCriteria(path, where + e.what());
    }
    if (!ReadsWhole(formula, lines[i]))
      BadCriteria(path, where + Cp("формулу «") + Printable(lines[i]) + Cp("» не удаётся прочитать целиком."));
    formulas.push_back(lines[i]);
  }
  if (formulas.empty()) BadCriteria(path, Cp("в нём нет ни одной формулы."));
  return formulas;
}

// A ".3" or ".5" reference must be whole: not empty, not cut inside a line
// (the editor ends every line), readable, and with something marked to look
// for.
void CheckReferenceFile(TGeoDocument& geoCheck, const std::string& path) {
  const std::string text = ReadFileBytes(path);
  if (Trim(text).empty()) BadCriteria(path, Cp("он пуст."));
  if (text.back() != '\n' && text.back() != '\r') BadCriteria(path, Cp("он обрывается посреди строки."));
  try {
    LoadFromText(geoCheck, text, path);
  } catch (const EVexloError& e) {
    BadCriteria(path, e.what());
  }
  if (MarkedObjects(geoCheck).empty()) BadCriteria(path, Cp("в нём нет отмеченных объектов."));
}

void ShowMisses(int misses, const std::string& reason, std::uint8_t& result, TCheckHost& host) {
  if (misses == 0) {
    host.ShowResult(RightVerdict(), 1);
    result = ccRight;
  } else {
    host.ShowResult(WrongVerdict(), 2);
    if (!reason.empty()) host.ShowReason(reason);
    result = ccWrong;
  }
}

// ---------------------------------------------------------- reasons --

// The label of a reference point for the pupil: its name, else the name of
// the pupil's visible point at its place (the reference's constructed points
// are unnamed; the pupil may have named his); "" when neither has one.
std::string PointLabel(const TGeoDocument& geo, const TPoint& ref) {
  if (!ref.Name.empty()) return UpperLatin(ref.Name);
  for (const TGeo* o : geo.Objects())
    if (auto* p = As<const TPoint>(o); p && p->Visible() && !p->Name.empty() && Near(p->X, ref.X) && Near(p->Y, ref.Y))
      return UpperLatin(p->Name);
  return {};
}

// The labels of points joined ("AB", "ABC"); "" when one has none.
std::string PointsLabel(const TGeoDocument& geo, const std::vector<const TPoint*>& points) {
  std::string label;
  for (const TPoint* p : points) {
    const std::string one = PointLabel(geo, *p);
    if (one.empty()) return {};
    label += one;
  }
  return label;
}

// How a reference object is named to the pupil: its kind (nominative and
// genitive, and whether the word is feminine) and its label ("" when it has
// none); the pupil's board gives names to the reference's unnamed points.
struct TObjectWords {
  const char* Kind = "объект";
  const char* KindOf = "объекта";
  bool Feminine = false;
  std::string Label;
};

TObjectWords WordsFor(const TGeoDocument& geo, const TGeo& obj) {
  TObjectWords w;
  auto set = [&](const char* kind, const char* kindOf, bool feminine) {
    w.Kind = kind;
    w.KindOf = kindOf;
    w.Feminine = feminine;
  };
  if (auto* p = As<const TPoint>(&obj)) {
    set("точка", "точки", true);
    w.Label = PointLabel(geo, *p);
  } else if (auto* l = As<const TFigureLine>(&obj)) {
    if (As<const TVector>(&obj)) set("вектор", "вектора", false);
    else if (As<const TSegment>(&obj)) set("отрезок", "отрезка", false);
    else if (As<const TLuch>(&obj)) set("луч", "луча", false);
    else set("прямая", "прямой", true);
    w.Label = !obj.Name.empty() ? obj.Name : PointsLabel(geo, {l->P1, l->P2});
  } else if (auto* c = As<const TCircle>(&obj)) {
    if (As<const TArc>(&obj)) set("дуга", "дуги", true);
    else if (As<const TKrug>(&obj)) set("круг", "круга", false);
    else set("окружность", "окружности", true);
    const std::string centre = PointLabel(geo, *c->Centre);
    if (!centre.empty()) w.Label = Cp("с центром ") + centre;
  } else if (auto* g = As<const TPolygon>(&obj)) {
    set("многоугольник", "многоугольника", false);
    w.Label = PointsLabel(geo, std::vector<const TPoint*>(g->Vertices.begin(), g->Vertices.end()));
  }
  return w;
}

std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = UpperChar(s[0]);
  return s;
}

// "Отрезок AB не построен", "Нет нужного отрезка из точки C", "Нет нужной
// точки"; a named point the pupil has elsewhere: "Точка C не на месте";
// a matched answer's mark: "Отрезок BC не отмечен", "Не отмечена нужная
// точка". `state` is the participle's stem ("построен", "отмечен").
std::string MissingReason(const TGeoDocument& geo, const TGeo& ref, const char* state) {
  const TObjectWords w = WordsFor(geo, ref);
  if (w.Label.empty() && std::string(state) == "отмечен")
    return Cp(std::string(w.Feminine ? "Не отмечена нужная " : "Не отмечен нужный ") + w.Kind);
  if (w.Label.empty()) {
    std::string reason = Cp(std::string(w.Feminine ? "Нет нужной " : "Нет нужного ") + w.KindOf);
    // A straight figure with one named end: from (or through) that point.
    if (auto* l = As<const TFigureLine>(&ref)) {
      std::string end = PointLabel(geo, *l->P1);
      if (end.empty()) end = PointLabel(geo, *l->P2);
      if (!end.empty()) reason += Cp(As<const TLine>(&ref) ? " через точку " : " из точки ") + end;
    }
    return reason;
  }
  if (auto* p = As<const TPoint>(&ref); p && !p->Name.empty() && std::string(state) == "построен" &&
                                        PointNamed(geo, p->Name))
    return Cp("Точка ") + w.Label + Cp(" не на месте");
  return Capitalised(Cp(w.Kind)) + " " + w.Label + Cp(std::string(" не ") + state + (w.Feminine ? "а" : ""));
}

// A ".2" formula that is not met, as a statement about the pupil's drawing:
// its text with the Latin letters in capitals, split at its last minus
// outside brackets ("[AC-BC]" is "AC не равно BC", "[AB*CD]" is
// "AB*CD не равно 0"); a formula with structures (a fraction, a root) has no
// text of its own: then the words say only that a condition is not met.
std::string CriterionReason(const std::string& line) {
  const size_t close = line.rfind(']');
  std::string text = line.substr(0, close == std::string::npos ? line.size() : close + 1);
  text = Trim(text);
  if (text.size() < 2 || text.front() != '[' || text.find_first_of("[]", 1) != text.size() - 1)
    return Cp("Не выполнено одно из условий задачи");
  text = UpperLatin(ReplaceAll(Trim(text.substr(1, text.size() - 2)), " ", ""));
  auto operandEnd = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ')' || static_cast<unsigned char>(c) >= 0xC0;
  };
  int depth = 0;
  size_t split = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    else if (text[i] == ')') --depth;
    else if (text[i] == '-' && depth == 0 && i > 0 && operandEnd(text[i - 1])) split = i;
  }
  if (split == std::string::npos) return text + Cp(" не равно 0");
  return text.substr(0, split) + Cp(" не равно ") + text.substr(split + 1);
}

}  // namespace

std::string RightVerdict() { return Cp("Чертеж верный"); }
std::string WrongVerdict() { return Cp("Исправьте ошибку"); }
std::string MissingPointVerdict(const std::string& name) { return Cp("Не вижу точки ") + UpperLatin(name) + "..."; }

bool FormulaValue(const TGeoDocument& geo, TFormula& formula, std::string& missing) {
  missing.clear();
  formula.Values.resize(formula.Names.size(), 1.0L);
  for (std::size_t i = 0; i < formula.Names.size(); ++i) {
    double value = 0;
    if (!NameValue(geo, formula.Names[i], value, missing)) return false;
    formula.Values[i] = value;
  }
  return true;
}

bool GeoEqual(const TGeo& a, const TGeo& b) {
  if (auto* pa = As<const TPoint>(&a)) {
    auto* pb = As<const TPoint>(&b);
    return pb && PointsEqual(*pa, *pb);
  }
  if (auto* ca = As<const TCircle>(&a)) {
    auto* cb = As<const TCircle>(&b);
    return cb && CirclesEqual(*ca, *cb);
  }
  if (auto* la = As<const TFigureLine>(&a)) {
    auto* lb = As<const TFigureLine>(&b);
    return lb && LinesEqual(*la, *lb);
  }
  if (auto* ga = As<const TPolygon>(&a)) {
    auto* gb = As<const TPolygon>(&b);
    return gb && Near(PolygonPerimeter(*ga), PolygonPerimeter(*gb));
  }
  return false;
}

void ApplyFlags(TGeoDocument& geo, TGeoDocument& geoCheck, const std::string& path) {
  LoadFromFile(geoCheck, path);
  std::size_t n = std::min(geo.Objects().size(), geoCheck.Objects().size());
  for (std::size_t i = 0; i < n; ++i) geo.Objects()[i]->SetFlags(geoCheck.Objects()[i]->Flags());
  geo.Host().Redraw();
}

TCriterionValue EvaluateCriterion(const TGeoDocument& geo, const std::string& line) {
  TCriterionValue r;
  TFormula formula;
  try {
    formula.SetText(line);
  } catch (const EConvertError& e) {
    r.Error = e.what();
    return r;
  }
  if (!ReadsWhole(formula, line)) {
    r.Error = Cp("формулу не удаётся прочитать целиком");
    return r;
  }
  if (!FormulaValue(geo, formula, r.Missing)) {
    r.State = TCriterionValue::NoName;
    return r;
  }
  try {
    r.Value = formula.Evaluate();
  } catch (const EVexloError& e) {
    r.State = TCriterionValue::Unevaluable;
    r.Error = ErrorText(e);
    return r;
  }
  r.Tolerance = ToleranceOf(formula.Tolerance);
  r.State = std::fabs(r.Value) > r.Tolerance ? TCriterionValue::NotMet : TCriterionValue::Met;
  return r;
}

int CountFormulaErrors(const TGeoDocument& geo, const std::string& path, std::string& missing, std::string* reason) {
  missing.clear();
  int count = 0;
  for (const std::string& line : ReadFormulaCriteria(path)) {
    const TCriterionValue v = EvaluateCriterion(geo, line);
    if (v.State == TCriterionValue::NoName) {
      missing = v.Missing;
      return -1;
    }
    if (v.State == TCriterionValue::Unevaluable)
      throw EMathError(Cp("Формулу «") + Printable(line) + Cp("» из файла ") + path +
                       Cp(" не удаётся вычислить на этом чертеже: ") + v.Error + ".");
    if (v.State == TCriterionValue::NotMet && ++count == 1 && reason) *reason = CriterionReason(line);
  }
  return count;
}

void LoadReference(const TGeoDocument& geo, TGeoDocument& geoCheck, const std::string& cnsFile,
                   const std::string& path) {
  LoadFromFile(geoCheck, cnsFile);
  std::size_t given = geoCheck.Objects().size();
  LoadFromFile(geoCheck, path);
  std::size_t n = std::min({given, geoCheck.Objects().size(), geo.Objects().size()});
  for (std::size_t i = 0; i < n; ++i) {
    auto* ref = As<TPoint>(geoCheck.Objects()[i]);
    auto* own = As<const TPoint>(geo.Objects()[i]);
    if (ref && own) {
      ref->X = own->X;
      ref->Y = own->Y;
    }
  }
  UpdateAll(geoCheck);
}

int CountReferenceMisses(const TGeoDocument& geo, TGeoDocument& geoCheck, const std::string& cnsFile,
                         const std::string& path, bool bothWays, std::string* reason) {
  LoadReference(geo, geoCheck, cnsFile, path);
  std::vector<const TGeo*> reference = MarkedObjects(geoCheck);
  std::vector<const TGeo*> pupils;
  if (bothWays) {
    pupils = MarkedObjects(geo);
  } else {
    for (const TGeo* o : geo.Objects())
      if (o->Visible()) pupils.push_back(o);
  }
  int misses = 0;
  auto miss = [&](const std::string& why) {
    if (++misses == 1 && reason) *reason = why;
  };
  for (const TGeo* r : reference)
    if (std::none_of(pupils.begin(), pupils.end(), [&](const TGeo* p) { return GeoEqual(*r, *p); }))
      miss(MissingReason(geo, *r, bothWays ? "отмечен" : "построен"));
  if (bothWays)
    for (const TGeo* p : pupils)
      if (std::none_of(reference.begin(), reference.end(), [&](const TGeo* r) { return GeoEqual(*p, *r); })) {
        const TObjectWords w = WordsFor(geo, *p);
        miss(Cp(std::string("Лишняя отметка: ") + w.Kind) + (w.Label.empty() ? "" : " " + w.Label));
      }
  return misses;
}

std::uint8_t Check(TGeoDocument& geo, TGeoDocument& geoCheck, const std::string& cnsFile, TCheckHost& host) {
  std::uint8_t result = ccNothing;
  if (cnsFile.empty()) return result;  // a construction of no exercise has no criteria
  // Criteria that cannot grade stop the check before anything is shown.
  if (FileExists(cnsFile + ".2")) ReadFormulaCriteria(cnsFile + ".2");
  for (const char* reference : {".3", ".5"})
    if (FileExists(cnsFile + reference)) CheckReferenceFile(geoCheck, cnsFile + reference);
  const std::string answerFlags = cnsFile + ".1";
  if (FileExists(answerFlags)) ApplyFlags(geo, geoCheck, answerFlags);

  const std::string formulas = cnsFile + ".2";
  if (FileExists(formulas)) {
    std::string missing;
    std::string reason;
    int count = CountFormulaErrors(geo, formulas, missing, &reason);
    if (count == 0) {
      host.ShowResult(RightVerdict(), 1);
      result = ccRight;
    } else if (count > 0) {
      host.ShowResult(WrongVerdict(), 2);
      host.ShowReason(reason);
      result = ccWrong;
    } else {
      host.ShowResult(MissingPointVerdict(missing), 2);
      result = ccWrong;
    }
  }

  const std::string contained = cnsFile + ".3";
  for (bool bothWays : {false, true}) {
    const std::string reference = cnsFile + (bothWays ? ".5" : ".3");
    if (!FileExists(reference)) continue;
    std::string reason;
    const int misses = CountReferenceMisses(geo, geoCheck, cnsFile, reference, bothWays, &reason);
    ShowMisses(misses, reason, result, host);
  }

  const std::string solution = cnsFile + ".6";
  if (FileExists(solution)) LoadFromFile(geo, solution);

  const std::string sound = cnsFile + ".wav";
  if (FileExists(sound)) host.PlayWave(sound);
  return result;
}

}  // namespace vx::geo
