#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Corvanta::Configuration {

// Turns a burst of changes into one write: `write` runs on a thread of its own `delay` after the
// latest Schedule, but never later than `maxDelay` after the first one of the burst. Flush runs a
// pending write at once on the caller's thread; the destructor flushes too.
class WriteCoalescer {
public:
    using Clock = std::chrono::steady_clock;

    WriteCoalescer(std::function<void()> write, Clock::duration delay, Clock::duration maxDelay);
    ~WriteCoalescer();
    WriteCoalescer(const WriteCoalescer &) = delete;
    WriteCoalescer &operator=(const WriteCoalescer &) = delete;

    void Schedule();
    // False when nothing was pending.
    bool Flush();
    void Cancel();
    bool IsPending() const;
    // Stops the thread and runs what is pending; later Schedule calls write at once.
    void Stop();

    // When a burst whose first change came at `first` and whose latest at `latest` is written.
    static Clock::time_point DueAt(Clock::time_point first, Clock::time_point latest, Clock::duration delay,
                                   Clock::duration maxDelay);

private:
    void Run();

    const std::function<void()> write;
    const Clock::duration delay;
    const Clock::duration maxDelay;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;
    bool stopping = false;
    Clock::time_point first;
    Clock::time_point latest;
    std::thread thread;
};

} // namespace Corvanta::Configuration
