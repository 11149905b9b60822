#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Copies pictures' planes into the memory the device samples, in bands of rows on threads of its own,
// so that a window frame's copies run side by side, off the window's thread, each near the speed of
// memcpy. The window's thread hands copies over as it meets them and waits for them all (taking bands
// itself meanwhile) before it submits the frame that samples them.
class PlaneCopier {
public:
    // `threads` beside the caller's; none copies everything in Wait.
    explicit PlaneCopier(int threads);
    ~PlaneCopier();
    PlaneCopier(const PlaneCopier &) = delete;
    PlaneCopier &operator=(const PlaneCopier &) = delete;

    // Copies `rows` rows of `rowBytes` each, from rows `sourceStride` bytes apart to rows `targetStride`
    // bytes apart. `source` keeps the source memory alive until the copy is done; the target must stay
    // until Wait returns. `copyNs`, if set, gets the copy's time, wherever it runs.
    void Copy(const uint8_t *sourceRows, int64_t sourceStride, uint8_t *targetRows, int64_t targetStride,
              int64_t rowBytes, int rows, std::shared_ptr<const void> source,
              std::shared_ptr<std::atomic<int64_t>> copyNs = {});
    // Returns once every copy handed over so far is done.
    void Wait();

    // The smallest band a copy is cut into, in bytes.
    static constexpr int64_t BandBytes = 256 * 1024;

private:
    struct Band {
        const uint8_t *source = nullptr;
        int64_t sourceStride = 0;
        uint8_t *target = nullptr;
        int64_t targetStride = 0;
        int64_t rowBytes = 0;
        int rows = 0;
        std::shared_ptr<const void> keep;
        std::shared_ptr<std::atomic<int64_t>> copyNs;
    };
    void Run();
    // Takes and copies one band; false when none was waiting.
    bool CopyOne(std::unique_lock<std::mutex> &lock);
    static void CopyBand(const Band &band);

    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable done;
    std::deque<Band> bands;
    // Bands handed over and not copied yet, waiting or being copied.
    int64_t unfinished = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};
