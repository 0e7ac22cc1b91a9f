/*
 * Keeps one engine that the other functions draw from or reseed; it starts from a fixed seed, so
 * the numbers repeat on each run until it is seeded otherwise.
 */
#include "platform/Random.h"

#include <chrono>

namespace vx {

std::mt19937_64& RandomEngine() {
  static std::mt19937_64 engine(0x5eed);
  return engine;
}

void Randomize() {
  auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  RandomEngine().seed(static_cast<std::uint64_t>(t));
}

void RandSeed(std::uint64_t seed) { RandomEngine().seed(seed); }

double Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(RandomEngine()); }

int RandomInt(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(RandomEngine());
}

}  // namespace vx
