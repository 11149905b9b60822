/*
 * Decides whether a start repeats the stay the room is already set up for or begins a new one.
 */
#include "RoomStay.h"

bool RoomStay::Begin(const std::string &target, const std::function<std::string()> &current,
                     bool emptyCountsAsEqual, bool joinsInteractively)
{
    {
        std::lock_guard lock(mutex);
        // `current` runs with the non-recursive mutex held, so it must not call this object's
        // locking methods.
        if (initialized && (target == current() || (emptyCountsAsEqual && target.empty())))
            return false;
        initialized = false;
    }
    left = false;
    interactive = joinsInteractively;
    return true;
}

void RoomStay::Complete()
{
    std::lock_guard lock(mutex);
    initialized = true;
}

bool RoomStay::IsInitialized() const
{
    std::lock_guard lock(mutex);
    return initialized;
}
