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
    std::vector<uint8_t> rgb;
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
        for (const PngJob& job : jobs) bytes += job.rgb.size();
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
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || (!jobs.empty() && !held); });
            if (jobs.empty()) return;
            PngJob job = std::move(jobs.front());
            jobs.pop_front();
            writing = true;
            lock.unlock();
            // Nobody waits on the result: a file that cannot be written is simply not there.
            stbi_write_png(job.path.c_str(), job.width, job.height, 3, job.rgb.data(),
                           job.width * 3);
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

void QueuePngWrite(const char* path, int width, int height, std::vector<uint8_t> rgb) {
    Writer().Queue(PngJob{path, width, height, std::move(rgb)});
}

void WaitForPngWrites() { Writer().WaitUntilIdle(); }

void StopPngWriter() {
    Writer().Stop();
    Writer().Hold(false);
}

} // namespace kit::core

namespace kit {

void HoldBackgroundSaves(bool hold) { core::Writer().Hold(hold); }

size_t GetQueuedSaveBytes() { return core::Writer().QueuedBytes(); }

} // namespace kit
