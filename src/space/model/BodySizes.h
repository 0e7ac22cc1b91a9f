// The named sizes of the school solids (edge, base radius, height, length,
// width, radius): how they are measured on a body and how a body is changed
// to a new size, keeping its place and orientation in space.
#pragma once
#include <vector>

#include "space/model/Bodies.h"

namespace vx::space {

enum class TBodySize { Edge, BaseRadius, Height, Length, Width, Radius };

// The sizes of a kind in the order the stereometry form shows them; none for
// kind 10 and unknown kinds.
std::vector<TBodySize> SizesOfKind(int kind);

// The side count of a pyramid (vertex count - 1) or a prism (vertex count
// div 2); 0 for other kinds and for fewer than three sides.
int SideCountOf(const TObject3D& body);

// The size as measured on the body; 0 when its kind has no such size or the
// body lacks the corners the measure needs.
double MeasureSize(const TObject3D& body, TBodySize size);

// A pyramid's height for a given base radius: sqrt(|V0 V1|^2 - R^2), 0 when
// the lateral edge is shorter than R.
double PyramidHeight(const TObject3D& body, double baseRadius);

// Changes the body so that the size becomes v. Refused (false, nothing
// changed) when v is not a positive number, the kind has no such size, the
// body lacks the corners the rule needs, or the old size is 0 (nothing to
// scale from).
bool SetSize(TObject3D& body, TBodySize size, double v);

}  // namespace vx::space
