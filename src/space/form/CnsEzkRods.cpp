// The frameworks form's rods: adding rods and ghosts, the duplicate test,
// rebuilding the ghosts, and the mouse over the board.
#include "space/form/CnsEzk.h"

namespace vx::space {

namespace {

double Dist2(const TPoint3D& a, const TPoint3D& b) {
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// A distance of 0.01: ends 0.005 apart (squared 0.000025) are one, ends 0.02 apart (0.0004) are
// two.
constexpr double kSameEnd = 0.0001;  // squared distance below which two ends are one

TCilinder* AsRod(TObject3D* body) { return body && body->Kind == kKindCilinder ? static_cast<TCilinder*>(body) : nullptr; }

}  // namespace

// May return fewer than TemplateCount, since other kinds of body are skipped. A template turned
// into a ghost is still included and goes on giving its direction.
std::vector<const TCilinder*> TfmCnsEzk::Templates() const {
  std::vector<const TCilinder*> out;
  const int n = std::min<int>(TemplateCount, int(Space->Scene.Count()));
  for (int i = 0; i < n; ++i)
    if (const TCilinder* rod = AsRod(Space->Scene.Body(std::size_t(i)))) out.push_back(rod);
  return out;
}

// The calls go one level deep: a solid rod offers ghosts through OfferGhosts, which calls back
// with ghost set, and a ghost offers nothing.
TCilinder* TfmCnsEzk::AddRod(bool ghost, TPoint3D a, TPoint3D b) {
  TCilinder* rod = Space->Scene.AddCilinder(kRodColor, a, b, float(RodRadius));
  if (!rod) return nullptr;
  rod->Transparent = ghost;
  // Set on solid rods too, so that changing Transparent alone turns a rod into a ghost or back.
  rod->Opacity = 0.1f;
  if (!ghost) {
    OfferGhosts(a);
    OfferGhosts(b);
  }
  return rod;
}

// Directions are read from the templates as they lie now, so they follow every turn and zoom. A
// template from (0,0,0) to (10,0,0) offered at (5,5,0) ends at (15,5,0).
void TfmCnsEzk::OfferGhosts(TPoint3D q) {
  for (const TCilinder* t : Templates()) {
    const TPoint3D end{q.x + (t->P2.x - t->P1.x), q.y + (t->P2.y - t->P1.y), q.z + (t->P2.z - t->P1.z)};
    TCilinder* ghost = AddRod(true, q, end);
    // The ghost is added first and compared afterwards; Duplicates leaves it out by its Id, which
    // also serves as its index for Remove.
    if (ghost && Duplicates(*ghost)) Space->Scene.Remove(ghost->Id);
  }
}

bool TfmCnsEzk::Duplicates(const TCilinder& rod) const {
  for (const auto& body : Space->Scene.Bodies()) {
    if (body->Id == rod.Id || body->Kind != kKindCilinder) continue;
    const auto& other = static_cast<const TCilinder&>(*body);
    if ((Dist2(rod.P1, other.P1) < kSameEnd && Dist2(rod.P2, other.P2) < kSameEnd) ||
        (Dist2(rod.P1, other.P2) < kSameEnd && Dist2(rod.P2, other.P1) < kSameEnd))
      return true;
  }
  return false;
}

void TfmCnsEzk::RebuildGhosts() {
  TSpaceScene& scene = Space->Scene;
  // Starts past the templates, so those that are ghosts at the moment survive.
  scene.RemoveIf(std::size_t(TemplateCount),
                 [](const TObject3D& b) { return b.Kind == kKindCilinder && b.Transparent; });
  // The ghosts offered now are appended after the solid rods; only those count.
  const std::size_t solidCount = scene.Count();
  for (std::size_t i = 0; i < solidCount; ++i) {
    const TCilinder* rod = AsRod(scene.Body(i));
    // A ghost offers nothing, not even a template that has been turned into one.
    if (!rod || rod->Transparent) continue;
    const TPoint3D p1 = rod->P1, p2 = rod->P2;  // the list may grow while ghosts are offered
    OfferGhosts(p1);
    OfferGhosts(p2);
  }
}

void TfmCnsEzk::SpaceMouseDown(Qt::MouseButton button, int x, int y) {
  LastX = x;
  LastY = y;
  HitIndex = Space->Renderer.IndexAt(x, y);
  TSpaceScene& scene = Space->Scene;
  TCilinder* rod = std::size_t(HitIndex) < scene.Count() ? AsRod(scene.Body(std::size_t(HitIndex))) : nullptr;
  if (rod && button == Qt::LeftButton && rod->Transparent) {
    rod->Transparent = false;
    const TPoint3D p1 = rod->P1, p2 = rod->P2;
    OfferGhosts(p1);
    OfferGhosts(p2);
  } else if (rod && button == Qt::RightButton && !rod->Transparent) {
    // With TemplateCount 6, index 5 only turns into a ghost while index 6 is removed.
    if (HitIndex >= TemplateCount) scene.Remove(std::size_t(HitIndex));
    else rod->Transparent = true;  // a template rod is never deleted
    // A ghost at the removed rod's end may also belong to another solid rod, so all are offered
    // anew instead of picking out which to drop.
    RebuildGhosts();
  }
  Space->Redraw();
}

void TfmCnsEzk::SpaceMouseMove(Qt::MouseButtons buttons, int x, int y) {
  // With both buttons held the turn wins.
  const bool turn = buttons & Qt::RightButton, move = !turn && (buttons & Qt::LeftButton);
  if (turn) {
    Space->Scene.RotateAllY((LastX - x) / 100.0);
    Space->Scene.RotateAllX((LastY - y) / 100.0);
  } else if (move) {
    CurX = x;
    CurY = y;
    Space->Scene.TransformAll(DragTransform(float(CurX - LastX), float(CurY - LastY)));
  }
  LastX = x;
  LastY = y;
  if (turn || move) Space->Redraw();  // a move without a button changes nothing to show
}

}  // namespace vx::space
