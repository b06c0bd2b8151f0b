/*
 * Holds one seed for the whole process, 0 until SetRunSeed is called.
 */
#include "App/RunSeed.h"

namespace {
uint32_t runSeed = 0;
} // namespace

uint32_t GetRunSeed() { return runSeed; }

void SetRunSeed(uint32_t seed) { runSeed = seed; }
