#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

// A bounded first-in, first-out queue between threads: a full queue drops its oldest item, so a
// producer never waits for its consumer.
template<typename T>
class FrameQueue {
public:
    explicit FrameQueue(size_t capacity) : capacity(capacity) {}

    void Push(T item)
    {
        {
            std::lock_guard lock(mutex);
            while (!items.empty() && items.size() >= capacity)
                items.pop_front();
            items.push_back(std::move(item));
        }
        condition.notify_one();
    }

    // Waits up to `timeoutMs` for an item; a wake-up without one ends the wait too.
    std::optional<T> Pop(int timeoutMs)
    {
        std::unique_lock lock(mutex);
        if (items.empty() && timeoutMs > 0)
            condition.wait_for(lock, std::chrono::milliseconds(timeoutMs));
        if (items.empty())
            return std::nullopt;
        T item = std::move(items.front());
        items.pop_front();
        return item;
    }

    std::optional<T> TryPop() { return Pop(0); }

    size_t Size() const
    {
        std::lock_guard lock(mutex);
        return items.size();
    }

    // Wakes a waiting Pop, which then returns what is queued (possibly nothing).
    void Wake() { condition.notify_all(); }

private:
    mutable std::mutex mutex;
    std::condition_variable condition;
    std::deque<T> items;
    const size_t capacity;
};
