/*
 * Keeps the messages the client sends in one list and the messages it is to receive in a queue
 * sorted by due time. Deliver inserts into the queue and wakes the thread in Run, which waits for
 * the front entry's time and calls the delegate. One mutex guards all shared state and is released
 * during the callback.
 */
#include "Room/DataChannel.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"
#include "Corvanta/VideoRoomDelegate.h"

#include <algorithm>

namespace Corvanta {

DataChannel &DataChannel::Instance()
{
    static DataChannel channel;
    return channel;
}

// The thread is the last member declared, so everything Run uses is already constructed when it
// starts.
DataChannel::DataChannel() : thread([this] { Run(); }) {}

// Messages still pending are dropped; a callback under way is finished first, since join waits for
// it.
DataChannel::~DataChannel()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void DataChannel::SetDelegate(std::weak_ptr<VideoRoomDelegate> newDelegate)
{
    std::lock_guard lock(mutex);
    delegate = std::move(newDelegate);
}

// A closed channel records nothing and returns false.
bool DataChannel::Send(const std::string &text)
{
    LOG(Logger::Trace, "VideoRoom", "Sending data channel message: %s", text.c_str());
    std::lock_guard lock(mutex);
    if (!open)
        return false;
    sent.push_back(text);
    return true;
}

void DataChannel::SetOpen(bool isOpen)
{
    std::lock_guard lock(mutex);
    open = isOpen;
}

std::vector<std::string> DataChannel::TakeSent()
{
    std::lock_guard lock(mutex);
    // Empties the list in the same step, so each sent message is handed out once.
    return std::exchange(sent, {});
}

void DataChannel::Deliver(const std::string &senderUserId, const std::string &text, int delayMs)
{
    {
        std::lock_guard lock(mutex);
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, delayMs));
        // Stable by due time: a message never overtakes one scheduled for the same moment or earlier.
        const auto at = std::upper_bound(pending.begin(), pending.end(), due,
                                         [](auto time, const Pending &item) { return time < item.due; });
        pending.insert(at, Pending{due, senderUserId, text});
    }
    wake.notify_all();
}

// Returns false if the timeout passes first. Messages due later count too, so the timeout must
// cover their delays.
bool DataChannel::WaitUntilDelivered(int timeoutMs)
{
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [this] { return pending.empty() && !delivering; });
}

void DataChannel::SetParticipants(std::vector<Participant> newParticipants)
{
    // The flag is derived from the role, and whatever the caller had set is overwritten.
    for (auto &participant : newParticipants)
        participant.canDeleteAllDrawings = participant.role == "owner" || participant.role == "moderator";
    std::lock_guard lock(mutex);
    participants = std::move(newParticipants);
}

std::vector<Participant> DataChannel::Participants() const
{
    std::lock_guard lock(mutex);
    return participants;
}

void DataChannel::Run()
{
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (pending.empty()) {
            wake.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < pending.front().due) {
            wake.wait_until(lock, pending.front().due);
            continue;
        }
        Pending next = std::move(pending.front());
        pending.pop_front();
        // The strong reference keeps the delegate alive through the callback; if it has already
        // gone, the message is dropped.
        const auto receiver = delegate.lock();
        // Set before unlocking, because the queue may now be empty while its last message is still
        // being handled.
        delivering = true;
        // Lets the delegate call Send or Deliver from its callback without locking the mutex
        // twice.
        lock.unlock();
        if (receiver)
            receiver->OnDataChannelMessage(DataChannelMessage{next.senderUserId, next.text});
        lock.lock();
        delivering = false;
        if (pending.empty())
            idle.notify_all();
    }
}

} // namespace Corvanta
