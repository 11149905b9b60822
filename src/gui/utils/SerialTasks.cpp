#include "SerialTasks.h"

#include <Corvanta/Async.h>

#include <deque>
#include <mutex>
#include <utility>

struct SerialTasks::Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> waiting;
    // One pool task drains the queue at a time; it ends once the queue is empty.
    bool draining = false;
};

void SerialTasks::Drain(Queue &queue)
{
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.waiting.empty()) {
                queue.draining = false;
                return;
            }
            task = std::move(queue.waiting.front());
            queue.waiting.pop_front();
        }
        try {
            task();
        } catch (...) {
        }
    }
}

SerialTasks::SerialTasks() : queue(std::make_shared<Queue>()) {}

SerialTasks::~SerialTasks() = default;

void SerialTasks::Enqueue(std::function<void()> task)
{
    if (!task)
        return;
    {
        std::lock_guard lock(queue->mutex);
        queue->waiting.push_back(std::move(task));
        if (queue->draining)
            return;
        queue->draining = true;
    }
    // The drain holds the queue itself, not this object: it may outlive the queue's owner.
    Corvanta::Async::Run([waiting = queue] { Drain(*waiting); });
}
