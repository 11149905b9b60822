#include "Room/CoreTaskThread.h"

#include "Corvanta/Logger.h"

#include <algorithm>
#include <exception>

namespace Corvanta {

CoreTaskThread::CoreTaskThread() : thread([this] { Run(); }) {}

CoreTaskThread::~CoreTaskThread()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void CoreTaskThread::Post(std::function<void()> task, int delayMs)
{
    {
        std::lock_guard lock(mutex);
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, delayMs));
        const auto at = std::upper_bound(tasks.begin(), tasks.end(), due,
                                         [](auto time, const Task &item) { return time < item.due; });
        tasks.insert(at, Task{due, std::move(task)});
    }
    wake.notify_all();
}

void CoreTaskThread::Clear()
{
    {
        std::lock_guard lock(mutex);
        tasks.clear();
        if (!running)
            idle.notify_all();
    }
    WaitForRunningTask();
}

void CoreTaskThread::WaitForRunningTask()
{
    if (IsCurrentThread())
        return;
    std::unique_lock lock(mutex);
    finished.wait(lock, [this] { return !running; });
}

bool CoreTaskThread::WaitUntilIdle(int timeoutMs)
{
    const auto horizon = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A task due just before the horizon gets as long again to run: on a busy machine the thread can
    // wake late, and that is no reason to report it stuck.
    const auto giveUp = horizon + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(mutex);
    return idle.wait_until(lock, giveUp, [&] {
        return !running && (tasks.empty() || tasks.front().due > horizon);
    });
}

void CoreTaskThread::Run()
{
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (tasks.empty()) {
            idle.notify_all();
            wake.wait(lock);
            continue;
        }
        // A copy: while the wait has the lock released, a post or a clear may move or free the task.
        const auto due = tasks.front().due;
        if (std::chrono::steady_clock::now() < due) {
            idle.notify_all();
            wake.wait_until(lock, due);
            continue;
        }
        Task next = std::move(tasks.front());
        tasks.pop_front();
        running = true;
        lock.unlock();
        // A client callback that throws must not end the core's thread.
        try {
            next.run();
        } catch (const std::exception &exception) {
            LOG(Logger::Error, "VideoRoom", "Room task failed: %s", exception.what());
        } catch (...) {
            LOG(Logger::Error, "VideoRoom", "Room task failed");
        }
        // What the task holds goes before anyone waiting for it is told that it has ended.
        next = Task{};
        lock.lock();
        running = false;
        finished.notify_all();
    }
}

} // namespace Corvanta
