#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// How a copy shrinks the picture on its way, reading it still once: halved `times` times in both
// directions, each target sample the rounded average of a 2x2 block of the picture halved once less
// (an odd size rounds up, its last row or column standing in for the missing one). A texel is
// `texelBytes` (1, 2 or 4) bytes of channels of `channelBytes` (1 or 2) bytes, averaged apart.
struct PlaneHalving {
    int times = 0;
    int texelBytes = 1;
    int channelBytes = 1;
};

// Copies pictures' planes into the memory the device samples, in bands of rows that the core's pool
// takes beside the caller, so that a window frame's copies run side by side, each near the speed of
// memcpy. The window's thread hands copies over as it meets them and waits for them all (taking bands
// itself meanwhile) before it submits the frame that samples them.
class PlaneCopier {
public:
    // At most `helpers` tasks of the core's pool copy beside the caller; with none, Wait copies everything.
    explicit PlaneCopier(int helpers);
    ~PlaneCopier();
    PlaneCopier(const PlaneCopier &) = delete;
    PlaneCopier &operator=(const PlaneCopier &) = delete;

    static constexpr int MaxHalvings = 12;
    // A picture's width or height once halved `times` times.
    static int64_t Halved(int64_t size, int times);

    // Copies `rows` rows of `rowBytes` each, from rows `sourceStride` bytes apart to rows `targetStride`
    // bytes apart; halved, the target gets the halved rows. `source` keeps the source memory alive until
    // the copy is done; the target must stay until Wait returns. `copyNs`, if set, gets the copy's time,
    // wherever it runs.
    void Copy(const uint8_t *sourceRows, int64_t sourceStride, uint8_t *targetRows, int64_t targetStride,
              int64_t rowBytes, int rows, std::shared_ptr<const void> source,
              std::shared_ptr<std::atomic<int64_t>> copyNs = {}, PlaneHalving halving = {});
    // Interleaves two planes into rows of sample pairs, as a two-channel image holds them: `rows` rows
    // of `samples` samples of `sampleBytes` bytes (1 or 2) from each source, whose rows lie
    // `firstStride` and `secondStride` bytes apart, to rows `targetStride` bytes apart; each plane halved
    // `halvings` times first. Otherwise as Copy.
    void CopyInterleaved(const uint8_t *firstRows, int64_t firstStride, const uint8_t *secondRows,
                         int64_t secondStride, uint8_t *targetRows, int64_t targetStride, int64_t samples, int sampleBytes, int rows,
                         std::shared_ptr<const void> source, std::shared_ptr<std::atomic<int64_t>> copyNs = {},
                         int halvings = 0);
    // Runs `work` once, beside the copies, as one band; `source` stays alive until it has run. Otherwise
    // as Copy.
    void Run(std::function<void()> work, std::shared_ptr<const void> source,
             std::shared_ptr<std::atomic<int64_t>> copyNs = {});
    // Returns once every copy handed over so far is done.
    void Wait();

    // What the callers of Wait spent in it so far: wall time, and of that the time they copied bands
    // themselves. Kept by the thread that waits, for measurements.
    struct WaitTimes {
        int64_t waits = 0;
        int64_t wallNs = 0;
        int64_t copyingNs = 0;
    };
    WaitTimes GetWaitTimes() const { return waitTimes; }

    // The smallest band a copy is cut into, in bytes.
    static constexpr int64_t BandBytes = 256 * 1024;
    // A copy of at least this many bytes is written around the caches (where the processor can): it
    // would push out more than it keeps, and the device reads it after the rest of the frame's copies.
    static constexpr int64_t StreamedBytes = 512 * 1024;
    // Whether a copy of `bytes` bytes is.
    static bool Streams(int64_t bytes);

private:
    struct Band {
        // Work of the caller's own in place of a copy, where set.
        std::function<void()> work;
        const uint8_t *source = nullptr;
        // Interleaved with `source` where set, sample by sample.
        const uint8_t *second = nullptr;
        int64_t secondStride = 0;
        int sampleBytes = 1;
        int64_t sourceStride = 0;
        uint8_t *target = nullptr;
        int64_t targetStride = 0;
        // Of the target's rows.
        int64_t rowBytes = 0;
        int rows = 0;
        bool streaming = false;
        // Halved: the source's texels per row, and its rows from `source` on.
        PlaneHalving halving;
        int64_t sourceTexels = 0;
        int64_t sourceRows = 0;
        std::shared_ptr<const void> keep;
        std::shared_ptr<std::atomic<int64_t>> copyNs;
    };
    // What the pool's tasks share with the copier; a task that outlives the copier finds no band left.
    struct Bands {
        std::mutex mutex;
        std::condition_variable done;
        std::deque<Band> waiting;
        // Bands handed over and not copied yet, waiting or being copied.
        int64_t unfinished = 0;
        // The pool's tasks that copy now or are about to.
        int helping = 0;
        // Takes and copies one band, adding the time it took to `copyingNs`; false when none was waiting.
        bool CopyOne(std::unique_lock<std::mutex> &lock, int64_t &copyingNs);
    };
    static void Help(const std::shared_ptr<Bands> &bands);
    // Queues bands and starts as many of the pool's tasks as they need, up to the allowance.
    void Queue(std::vector<Band> added);
    // Cuts the copy that `first` starts, of `sourceRows` rows of `sourceRowBytes` read each, into bands
    // and has them copied.
    void AddBands(Band first, uint8_t *targetRows, int64_t targetStride, int sourceRows, int64_t sourceRowBytes,
                  std::shared_ptr<const void> source, std::shared_ptr<std::atomic<int64_t>> copyNs);
    static void CopyHalved(const Band &band);

    const int helpers;
    const std::shared_ptr<Bands> bands = std::make_shared<Bands>();
    WaitTimes waitTimes;
};
