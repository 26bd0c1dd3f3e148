#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The game's two random sources. The game never calls the C library's generators itself, so
// tests can seed them or script the exact values the next calls return.

// Uniform 32-bit source (the game's "arc4random").
uint32_t random32();
// C-style source: 0 to kCRandMax inclusive (the game's "rand()").
int crand();
constexpr int kCRandMax = 2147483647;

// Seeds both sources, making a run repeatable: for a seed both give the same sequence with every
// compiler and standard library. Clears any scripted values.
void seedRandom(uint64_t seed);
// The next calls return these values in order, then the seeded generator resumes.
void scriptRandom32(const std::vector<uint32_t>& values);
void scriptCRand(const std::vector<int>& values);

}  // namespace engine
