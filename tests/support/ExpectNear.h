// ExpectNear(a, b[, eps]): the GoogleTest expectation that two points agree
// in each coordinate within eps: plane points (X, Y, doubles) and space
// points (x, y, z, floats) alike, each with its own default tolerance.
#pragma once
#include <gtest/gtest.h>

template <class P>
constexpr bool kIsPlanePoint = requires(const P& p) { p.X; p.Y; };

template <class P>
void ExpectNear(const P& a, const P& b, double eps = kIsPlanePoint<P> ? 1e-9 : 1e-4) {
  if constexpr (kIsPlanePoint<P>) {
    EXPECT_NEAR(a.X, b.X, eps);
    EXPECT_NEAR(a.Y, b.Y, eps);
  } else {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
}
