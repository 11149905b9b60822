#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Corvanta {

// One of the core's own threads: runs posted tasks in the order of their due times, as the real
// engine's signalling thread runs its notifications. Tasks posted for the same moment keep their order.
class CoreTaskThread {
public:
    CoreTaskThread();
    ~CoreTaskThread();

    void Post(std::function<void()> task, int delayMs = 0);
    // Drops every task not yet started and waits for the one running to end, so that nothing this thread
    // runs is under way when it returns; from a task of this thread itself it only drops.
    void Clear();
    // Waits for the task running now, if any, to end (from a task of this thread itself, returns at once).
    void WaitForRunningTask();
    // Waits until every task due within the timeout has run; false when one is still waiting to run
    // after twice the timeout.
    bool WaitUntilIdle(int timeoutMs);
    bool IsCurrentThread() const { return std::this_thread::get_id() == thread.get_id(); }

private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::condition_variable finished;
    std::deque<Task> tasks;
    bool running = false;
    bool stopping = false;
    std::thread thread;
};

} // namespace Corvanta
