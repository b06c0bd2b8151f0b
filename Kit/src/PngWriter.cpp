// The writer thread behind SaveCanvasPngInBackground: encodes and writes PNG files in the
// order they were asked for, so a frame that saves a picture does not wait for the disk. A
// file waits in the queue once: a newer picture for it replaces the one still waiting.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <stb_image_write.h>

#include "Core.h"
#include "kit/Testing.h"

namespace kit::core {
namespace {

struct PngJob {
    std::string path;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class PngWriter {
public:
    ~PngWriter() { Stop(); }

    void Queue(PngJob job) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto waiting = std::find_if(jobs.begin(), jobs.end(),
                                        [&](const PngJob& queued) { return queued.path == job.path; });
            if (waiting != jobs.end())
                *waiting = std::move(job);
            else
                jobs.push_back(std::move(job));
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
        }
        wake.notify_one();
    }

    void WaitUntilIdle() {
        std::unique_lock<std::mutex> lock(mutex);
        idle.wait(lock, [this] { return jobs.empty() && !writing; });
    }

    void Hold(bool on) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            held = on;
        }
        wake.notify_one();
    }

    size_t QueuedBytes() {
        std::lock_guard<std::mutex> lock(mutex);
        size_t bytes = 0;
        for (const PngJob& job : jobs) bytes += job.rgba.size();
        return bytes;
    }

    // Writes what is queued (held or not), then ends the thread; the next Queue starts a new one.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
        stopping = false;
    }

private:
    void Run() {
        // Encoding takes a core for a good part of a second: the frames come first.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || (!jobs.empty() && !held); });
            if (jobs.empty()) return;
            PngJob job = std::move(jobs.front());
            jobs.pop_front();
            writing = true;
            lock.unlock();
            // Nobody waits on the result: a file that cannot be written is simply not there.
            WriteOpaquePng(job.path.c_str(), job.width, job.height, job.rgba);
            lock.lock();
            writing = false;
            if (jobs.empty()) idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<PngJob> jobs;
    bool writing = false;
    bool stopping = false;
    bool held = false;
    std::thread thread;
};

PngWriter& Writer() {
    static PngWriter writer;
    return writer;
}

} // namespace

bool WriteOpaquePng(const char* path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
        uint8_t* to = &rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x, from += 4, to += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return stbi_write_png(path, width, height, 3, rgb.data(), width * 3) != 0;
}

void QueuePngWrite(const char* path, int width, int height, std::vector<uint8_t> rgba) {
    Writer().Queue(PngJob{path, width, height, std::move(rgba)});
}

void WaitForPngWrites() { Writer().WaitUntilIdle(); }

void ShutdownPngWriter() {
    Writer().Stop();
    Writer().Hold(false);
}

} // namespace kit::core

namespace kit {

void HoldBackgroundSaves(bool hold) { core::Writer().Hold(hold); }

size_t GetQueuedSaveBytes() { return core::Writer().QueuedBytes(); }

} // namespace kit
