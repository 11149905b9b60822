#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvanta {

// A fixed set of threads that run queued tasks in order of arrival. Destruction runs the tasks
// already queued to their end, then ends the threads.
class ThreadPool {
public:
    explicit ThreadPool(std::size_t threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool &) = delete;
    ThreadPool &operator=(const ThreadPool &) = delete;

    // The handle ends when the task has run; dropping it does not wait.
    std::future<void> Enqueue(std::function<void()> task);

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::packaged_task<void()>> tasks;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace Corvanta
