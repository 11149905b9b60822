#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

// Where the room is in a stay: set up for a room or not, joined interactively or by a stream key, and
// left since the last start. A start, the end of the set-up and the leave change it; the core's threads
// read it. Its mutex comes before the locks of the room's other parts.
class RoomStay {
public:
    // A stay for `target` begins unless the room is set up and `target` equals the room it is set up
    // for, which `current` reads under the lock (or, with `emptyCountsAsEqual`, is empty); only a stay
    // that begins clears the set-up and the leave.
    bool Begin(const std::string &target, const std::function<std::string()> &current, bool emptyCountsAsEqual,
               bool interactive);
    void Complete();
    // Runs `underLock` with the set-up cleared, before any other part's lock is taken.
    template<typename F>
    void End(F &&underLock)
    {
        std::lock_guard lock(mutex);
        initialized = false;
        underLock();
    }
    bool IsInitialized() const;
    bool IsInteractive() const { return interactive; }
    // The leave; the data-channel delivery reads it under its own lock.
    void MarkLeft() { left = true; }
    bool HasLeft() const { return left; }

private:
    mutable std::mutex mutex;
    bool initialized = false;
    std::atomic<bool> interactive = true;
    std::atomic<bool> left = false;
};
