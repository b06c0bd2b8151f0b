// The seed of this run's chance (the blinking lamps' periods). The game picks one at start;
// a test gives its own, so that a run on the virtual clock repeats exactly.
#pragma once
#include <cstdint>

uint32_t GetRunSeed();
void SetRunSeed(uint32_t seed);
