#pragma once

#include <functional>
#include <memory>

// Runs tasks on the core's pool one after the other, in the order they were handed in, never two at
// once. The queue may go while tasks still wait or run: they run to their end all the same, so a task
// keeps its own copies and never uses whoever made the queue; it hands its outcome back through a
// promise whose continuation names its context.
class SerialTasks {
public:
    SerialTasks();
    ~SerialTasks();
    SerialTasks(const SerialTasks &) = delete;
    SerialTasks &operator=(const SerialTasks &) = delete;

    // Any thread. A task that throws loses only its own work: the next one still runs.
    void Enqueue(std::function<void()> task);

private:
    struct Queue;
    static void Drain(Queue &queue);

    std::shared_ptr<Queue> queue;
};
