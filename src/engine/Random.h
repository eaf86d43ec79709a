#pragma once

// The program-wide random pair: results 0 to 32767, the classic linear
// congruential generator the game's tuning was made with.
constexpr int kRandMax = 32767;

int Rand();
void SeedRand(unsigned int seed);
