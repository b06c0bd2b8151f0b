// The one table of 256 key counters shared by every action prompt. It is polled only by a
// prompt that finds the player in range, so a counter of exactly 1 means "down now, and not
// down at this table's previous poll".
#pragma once
#include <array>

// Reads every key and moves its counter: up to 1, 2, 3... while down; to -1, -2... while up.
// Both ends stop short of overflow.
void StepKeyCounters(std::array<int, 256>& counters);

class KeyHistory {
public:
    // The process-wide table; null before the Application's Setup and after its Shutdown.
    static KeyHistory* Get();

    // Steps this table's counters (StepKeyCounters).
    void Poll();
    int Count(int key) const { return counters[key & 0xFF]; }

    std::array<int, 256> counters{};

private:
    friend class Application;
    static void Create();
    static void Destroy();
    static KeyHistory* instance;
};
