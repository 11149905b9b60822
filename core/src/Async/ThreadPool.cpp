#include "Corvanta/ThreadPool.h"

namespace Corvanta {

ThreadPool::ThreadPool(std::size_t threadCount)
{
    for (std::size_t i = 0; i < threadCount; ++i)
        threads.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto &thread : threads)
        thread.join();
}

std::future<void> ThreadPool::Enqueue(std::function<void()> task)
{
    std::packaged_task<void()> packaged(std::move(task));
    auto handle = packaged.get_future();
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(packaged));
    }
    wake.notify_one();
    return handle;
}

void ThreadPool::Run()
{
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !tasks.empty(); });
            if (tasks.empty())
                return;
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        task();
    }
}

} // namespace Corvanta
