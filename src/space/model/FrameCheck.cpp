#include "space/model/FrameCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/Text.h"
#include "space/model/SceneFile.h"

namespace vx::space {

namespace {

struct TVec {
  double x = 0, y = 0, z = 0;
};
TVec operator-(TVec a, TVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TVec operator+(TVec a, TVec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
TVec operator*(double k, TVec a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(TVec a, TVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
TVec Cross(TVec a, TVec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Norm(TVec a) { return std::sqrt(Dot(a, a)); }
TVec Of(const TPoint3D& p) { return {p.x, p.y, p.z}; }

struct TRod {
  TVec A, B;
};

const TCilinder* Rod(const TObject3D& body) {
  return body.Kind == kKindCilinder ? dynamic_cast<const TCilinder*>(&body) : nullptr;
}

// The solid rods of a scene, in list order.
std::vector<TRod> SolidRods(const TSpaceScene& scene) {
  std::vector<TRod> rods;
  for (const auto& body : scene.Bodies())
    if (const TCilinder* c = Rod(*body); c && !c->Transparent) rods.push_back({Of(c->P1), Of(c->P2)});
  return rods;
}

// The ends of the template rods both scenes have, in the same order.
void TemplateEnds(const TSpaceScene& pupil, const TSpaceScene& answer, std::vector<TVec>& p, std::vector<TVec>& a) {
  const std::size_t n = std::min<std::size_t>({kFrameTemplates, pupil.Count(), answer.Count()});
  for (std::size_t i = 0; i < n; ++i) {
    const TCilinder* pr = Rod(*pupil.Body(i));
    const TCilinder* ar = Rod(*answer.Body(i));
    if (!pr || !ar) continue;
    p.insert(p.end(), {Of(pr->P1), Of(pr->P2)});
    a.insert(a.end(), {Of(ar->P1), Of(ar->P2)});
  }
}

TVec Mean(const std::vector<TVec>& v) {
  TVec m;
  for (const TVec& p : v) m = m + p;
  return (1.0 / double(v.size())) * m;
}

// A move, turn and scale: x -> To + Scale * R (x - From), R given by the
// images of the three axes.
struct TSimilarity {
  TVec From, To;
  double Scale = 1;
  std::array<TVec, 3> Axes{TVec{1, 0, 0}, TVec{0, 1, 0}, TVec{0, 0, 1}};
  TVec operator()(TVec x) const {
    const TVec d = x - From;
    return To + Scale * (d.x * Axes[0] + d.y * Axes[1] + d.z * Axes[2]);
  }
};

// An orthonormal frame from two directions (u first); false when they are
// nearly parallel.
bool Frame(TVec u, TVec v, std::array<TVec, 3>& e) {
  const TVec w = Cross(u, v);
  if (Norm(w) <= 1e-6 * Norm(u) * Norm(v) || Norm(u) == 0) return false;
  e[0] = (1 / Norm(u)) * u;
  e[2] = (1 / Norm(w)) * w;
  e[1] = Cross(e[2], e[0]);
  return true;
}

// The similarity that lays points p onto points a (taken from a well spread
// triple of them); false when the points are too few or on one line.
bool Fit(const std::vector<TVec>& p, const std::vector<TVec>& a, TSimilarity& s) {
  if (p.size() < 3) return false;
  const TVec cp = Mean(p), ca = Mean(a);
  double sp = 0, sa = 0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    sp += Dot(p[k] - cp, p[k] - cp);
    sa += Dot(a[k] - ca, a[k] - ca);
  }
  if (!(sp > 0)) return false;
  std::size_t i = 0, j = 0;
  for (std::size_t k = 1; k < p.size(); ++k)
    if (Norm(p[k] - cp) > Norm(p[i] - cp)) i = k;
  const TVec u = p[i] - cp;
  for (std::size_t k = 1; k < p.size(); ++k)
    if (Norm(Cross(u, p[k] - cp)) > Norm(Cross(u, p[j] - cp))) j = k;
  std::array<TVec, 3> fp, fa;
  if (!Frame(u, p[j] - cp, fp) || !Frame(a[i] - ca, a[j] - ca, fa)) return false;
  // R maps fp[k] to fa[k]; the image of the axis x is sum_k fp[k].x * fa[k].
  for (int axis = 0; axis < 3; ++axis) {
    TVec image;
    for (int k = 0; k < 3; ++k) {
      const double c = axis == 0 ? fp[k].x : axis == 1 ? fp[k].y : fp[k].z;
      image = image + c * fa[k];
    }
    s.Axes[axis] = image;
  }
  s.From = cp;
  s.To = ca;
  s.Scale = std::sqrt(sa / sp);
  return true;
}

bool Near(TVec a, TVec b, double tol) { return Norm(a - b) <= tol; }
bool SameRod(const TRod& r, const TRod& q, double tol) {
  return (Near(r.A, q.A, tol) && Near(r.B, q.B, tol)) || (Near(r.A, q.B, tol) && Near(r.B, q.A, tol));
}

// The diagonal of the box around the answer's rods, templates included.
double SceneSize(const TSpaceScene& answer) {
  TVec lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
  bool any = false;
  for (const auto& body : answer.Bodies())
    if (const TCilinder* c = Rod(*body))
      for (const TVec p : {Of(c->P1), Of(c->P2)}) {
        any = true;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
  return any ? Norm(hi - lo) : 0;
}

}  // namespace

TFrameDiff CompareFrames(const TSpaceScene& pupil, const TSpaceScene& answer) {
  const double tol = kFrameTolerance * SceneSize(answer);
  std::vector<TVec> pt, at;
  TemplateEnds(pupil, answer, pt, at);
  TSimilarity place;
  if (Fit(pt, at, place)) {
    for (std::size_t k = 0; k < pt.size(); ++k)
      if (!Near(place(pt[k]), at[k], tol)) {
        place = TSimilarity{};  // the templates disagree: compare as they stand
        break;
      }
  }
  std::vector<TRod> mine = SolidRods(pupil);
  for (TRod& r : mine) r = {place(r.A), place(r.B)};
  const std::vector<TRod> right = SolidRods(answer);
  std::vector<char> used(mine.size(), 0);
  TFrameDiff diff;
  for (const TRod& r : right) {
    std::size_t k = 0;
    while (k < mine.size() && (used[k] || !SameRod(r, mine[k], tol))) ++k;
    if (k == mine.size()) ++diff.Missing;
    else used[k] = 1;
  }
  diff.Extra = int(std::count(used.begin(), used.end(), 0));
  return diff;
}

std::string FrameRightVerdict() { return Cp("Каркас верный"); }

std::string FrameWrongVerdict(const TFrameDiff& diff) {
  return Cp("Каркас не совпадает с ответом: лишних стержней ") + std::to_string(diff.Extra) +
         Cp(", недостающих ") + std::to_string(diff.Missing);
}

std::string AnswerOfModel(const TSpaceScene& model) {
  std::vector<const TObject3D*> kept;
  for (std::size_t i = 0; i < model.Count(); ++i) {
    const TObject3D* body = model.Body(i);
    const TCilinder* rod = Rod(*body);
    if (i < std::size_t(kFrameTemplates) || (rod && !rod->Transparent)) kept.push_back(body);
  }
  std::string out;
  AppendLine(out, std::to_string(kept.size()));
  for (const TObject3D* body : kept) body->Save(out);
  return out;
}

}  // namespace vx::space
