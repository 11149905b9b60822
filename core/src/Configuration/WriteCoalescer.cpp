/*
 * Delays a write until changes pause and runs it on a worker thread. Schedule records the times
 * and wakes Run, which sleeps until DueAt and then writes, while Flush and Stop take over a
 * pending write on the caller's thread. The mutex guards the flags and times but is free during
 * the write, so changes can be recorded meanwhile.
 */
#include "Configuration/WriteCoalescer.h"

#include <algorithm>

namespace Corvanta::Configuration {

WriteCoalescer::WriteCoalescer(std::function<void()> write, Clock::duration delay, Clock::duration maxDelay)
    : write(std::move(write)), delay(delay), maxDelay(maxDelay)
{
}

WriteCoalescer::~WriteCoalescer()
{
    Stop();
}

// With a delay of 2 s and a maximum of 10 s, a burst from 0 s to 9 s is due at min(11, 10) = 10 s.
WriteCoalescer::Clock::time_point WriteCoalescer::DueAt(Clock::time_point first, Clock::time_point latest,
                                                         Clock::duration delay, Clock::duration maxDelay)
{
    return std::min(latest + delay, first + maxDelay);
}

void WriteCoalescer::Schedule()
{
    bool writeNow = false;
    {
        std::lock_guard lock(mutex);
        writeNow = stopping;
        if (!writeNow) {
            const auto now = Clock::now();
            if (!pending)
                first = now;
            latest = now;
            pending = true;
            // Started on first use, so that a program that never changes a setting has no such thread.
            if (!thread.joinable())
                thread = std::thread([this] { Run(); });
        }
    }
    if (writeNow)
        write();
    else
        wake.notify_all();
}

bool WriteCoalescer::Flush()
{
    {
        std::lock_guard lock(mutex);
        if (!pending)
            return false;
        // Cleared before the write, so that a change arriving meanwhile starts a new burst instead
        // of being lost.
        pending = false;
    }
    write();
    return true;
}

void WriteCoalescer::Cancel()
{
    std::lock_guard lock(mutex);
    pending = false;
}

bool WriteCoalescer::IsPending() const
{
    std::lock_guard lock(mutex);
    return pending;
}

void WriteCoalescer::Stop()
{
    std::thread stopped;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Taken under the lock but joined without it, since Run needs the mutex to leave its loop;
        // a later Stop finds no thread to join.
        stopped = std::move(thread);
    }
    wake.notify_all();
    if (stopped.joinable())
        stopped.join();
    Flush();
}

void WriteCoalescer::Run()
{
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (!pending) {
            wake.wait(lock);
            continue;
        }
        const auto due = DueAt(first, latest, delay, maxDelay);
        if (Clock::now() < due) {
            wake.wait_until(lock, due);
            continue;
        }
        pending = false;
        lock.unlock();
        write();
        lock.lock();
    }
}

} // namespace Corvanta::Configuration
