/*
 * Delivers tasks to the room delegate on two queues, each task tagged with the number of its
 * connection. The number is compared when a task runs, not when it is posted, so late ones fall
 * away.
 */
#include "Janus/DelegateNotifier.h"

#include "Corvanta/VideoRoomDelegate.h"

namespace Corvanta::Janus {

void DelegateNotifier::SetDelegate(std::weak_ptr<VideoRoomDelegate> newDelegate)
{
    std::lock_guard lock(mutex);
    delegate = std::move(newDelegate);
}

std::shared_ptr<VideoRoomDelegate> DelegateNotifier::GetDelegate() const
{
    std::lock_guard lock(mutex);
    return delegate.lock();
}

// Delegate and number change under the lock that DelegateOf takes, so an old number never meets
// the new delegate.
uint64_t DelegateNotifier::BeginConnection(std::weak_ptr<VideoRoomDelegate> newDelegate)
{
    std::lock_guard lock(mutex);
    delegate = std::move(newDelegate);
    return ++connection;
}

void DelegateNotifier::EndConnection()
{
    // Raised before the queues are cleared, so that a task starting in between already finds its
    // number out of date.
    ++connection;
    notifications.Clear();
    messages.Clear();
}

std::shared_ptr<VideoRoomDelegate> DelegateNotifier::DelegateOf(uint64_t expected) const
{
    std::lock_guard lock(mutex);
    return expected == connection ? delegate.lock() : nullptr;
}

// The task runs outside the lock and holds the delegate alive until it returns.
void DelegateNotifier::Post(uint64_t expected, Task task, int delayMs)
{
    notifications.Post([this, expected, task = std::move(task)] {
        if (const auto receiver = DelegateOf(expected))
            task(receiver);
    }, delayMs);
}

void DelegateNotifier::PostMessage(uint64_t expected, Task task)
{
    messages.Post([this, expected, task = std::move(task)] {
        if (const auto receiver = DelegateOf(expected))
            task(receiver);
    });
}

// Each queue gets the whole timeout in turn.
bool DelegateNotifier::WaitUntilIdle(int timeoutMs)
{
    return notifications.WaitUntilIdle(timeoutMs) && messages.WaitUntilIdle(timeoutMs);
}

} // namespace Corvanta::Janus
