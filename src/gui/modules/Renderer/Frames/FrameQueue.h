#pragma once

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

    // Once the queue is closed, what is pushed is let go.
    void Push(T item)
    {
        {
            std::lock_guard lock(mutex);
            if (closed)
                return;
            while (!items.empty() && items.size() >= capacity)
                items.pop_front();
            items.push_back(std::move(item));
        }
        condition.notify_one();
    }

    // Waits for an item; none once the queue is closed, whatever it still holds.
    std::optional<T> Pop()
    {
        std::unique_lock lock(mutex);
        condition.wait(lock, [this] { return closed || !items.empty(); });
        if (closed)
            return std::nullopt;
        return TakeFront();
    }

    std::optional<T> TryPop()
    {
        std::lock_guard lock(mutex);
        if (items.empty())
            return std::nullopt;
        return TakeFront();
    }

    size_t Size() const
    {
        std::lock_guard lock(mutex);
        return items.size();
    }

    // Ends every wait in Pop, now and later.
    void Close()
    {
        {
            std::lock_guard lock(mutex);
            closed = true;
            items.clear();
        }
        condition.notify_all();
    }

private:
    // Called with the mutex held and an item queued.
    T TakeFront()
    {
        T item = std::move(items.front());
        items.pop_front();
        return item;
    }

    mutable std::mutex mutex;
    std::condition_variable condition;
    std::deque<T> items;
    const size_t capacity;
    bool closed = false;
};
