/*
 * Steps one shared state, so all callers draw from a single sequence.
 */
#include "Random.h"

namespace {
unsigned int state = 1;
}

int Rand()
{
    // Unsigned wraparound supplies the modulus 2^32. State 1 becomes 2745024, which returns 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void SeedRand(unsigned int seed)
{
    state = seed;
}
