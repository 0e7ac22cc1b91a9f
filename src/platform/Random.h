// The process-wide random generator, seeded from the clock when the player
// starts (Randomize); tests make it repeatable with RandSeed.
#pragma once
#include <cstdint>
#include <random>

namespace vx {

std::mt19937_64& RandomEngine();
void Randomize();                // seed from the clock
void RandSeed(std::uint64_t seed);
double Random();                 // uniform in [0, 1)
int RandomInt(int n);            // uniform in 0 .. n-1; 0 when n <= 0

}  // namespace vx
