// The one process-wide random generator: uniform integers and reals for every part of the program.
#pragma once

#include <cstdint>

namespace tavorin {

// Seeds the generator from the clock; called once at start-up.
void Randomize();
// Seeds with a fixed value so that a sequence can be reproduced.
void RandSeed(std::uint32_t seed);

// Uniform in 0 .. n - 1 without modulo bias; 0 when n <= 0.
std::int32_t Random(std::int32_t n);
// Uniform in [0, 1) with 53 random bits; never 1.
double RandomReal();

}  // namespace tavorin
