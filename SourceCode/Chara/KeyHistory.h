// The one table of 256 key counters shared by every action prompt. It is polled only by a
// prompt that finds the player in range, so a counter of exactly 1 means "down now, and not
// down at this table's previous poll".
#pragma once
#include <array>

class KeyHistory {
public:
    // The process-wide table; null before the Application's Setup and after its Shutdown.
    static KeyHistory* Get();

    // Reads every key and moves its counter: up to 1, 2, 3... while down; to -1, -2... while up.
    void Poll();
    int Count(int key) const { return counters[key & 0xFF]; }

    std::array<int, 256> counters{};

private:
    friend class Application;
    static void Create();
    static void Destroy();
    static KeyHistory* instance;
};
