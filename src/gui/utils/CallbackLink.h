#pragma once

#include <mutex>

// What callbacks from other threads hold in place of an object that may go before them. The object
// clears the link as it goes, under the lock, so that a callback in progress finishes first and a
// later one finds nothing.
template<typename T>
class CallbackLink {
public:
    explicit CallbackLink(T *target) : target(target) {}
    CallbackLink(const CallbackLink &) = delete;
    CallbackLink &operator=(const CallbackLink &) = delete;

    // Runs `work` with the object while it is there, which it stays meanwhile; false when it has gone.
    template<typename Work>
    bool With(Work &&work)
    {
        std::lock_guard lock(mutex);
        if (!target)
            return false;
        work(*target);
        return true;
    }

    void Clear()
    {
        std::lock_guard lock(mutex);
        target = nullptr;
    }

private:
    std::mutex mutex;
    T *target;
};
