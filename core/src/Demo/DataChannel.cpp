/*
 * Passes messages between the client and the room's simulated members. Outgoing text runs on the
 * caller's thread through Send to the traffic record and the Sent observers, while incoming text
 * is queued by Deliver and reaches the delegate on the delivery thread. One mutex guards the
 * delegate, the open flag and the participant list, and it is released before any observer or
 * delegate is called, so these may call back into the channel.
 */
#include "Demo/DataChannel.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Demo/ClientTraffic.h"

namespace Corvanta {

DataChannel &DataChannel::Instance()
{
    static DataChannel channel;
    return channel;
}

DataChannel::DataChannel() = default;

DataChannel::~DataChannel() = default;

void DataChannel::SetDelegate(std::weak_ptr<VideoRoomDelegate> newDelegate)
{
    {
        std::lock_guard lock(mutex);
        delegate = std::move(newDelegate);
    }
    // A message being handed to the previous delegate reaches it before this returns, never after.
    delivery.WaitForRunningTask();
}

std::shared_ptr<VideoRoomDelegate> DataChannel::GetDelegate() const
{
    // Empty once the delegate is gone; otherwise the returned pointer keeps it alive while the
    // caller uses it.
    std::lock_guard lock(mutex);
    return delegate.lock();
}

bool DataChannel::Send(const std::string &text)
{
    // A message may carry the address of a shared file, with that address's own token.
    if (Logger::IsEnabled(Logger::Trace))
        LOG(Logger::Trace, "VideoRoom", "Sending data channel message: %s", Logger::Redacted(text).c_str());
    {
        // While closed, the text is neither recorded nor passed to the observers.
        std::lock_guard lock(mutex);
        if (!open)
            return false;
    }
    Demo::ClientTraffic::Instance().sentDataChannelMessages.Add(text);
    sent.Deliver(text);
    return true;
}

void DataChannel::SetOpen(bool isOpen)
{
    std::lock_guard lock(mutex);
    open = isOpen;
}

void DataChannel::Deliver(const std::string &senderUserId, const std::string &text, int delayMs)
{
    delivery.Post([this, senderUserId, text] {
        // Looked up when the task runs, not when it was posted, so a delayed message goes to the
        // delegate set by then and is dropped if there is none.
        if (const auto receiver = GetDelegate())
            receiver->OnDataChannelMessage(DataChannelMessage{senderUserId, text});
    }, delayMs);
}

bool DataChannel::WaitUntilDelivered(int timeoutMs)
{
    return delivery.WaitUntilIdle(timeoutMs);
}

void DataChannel::SetParticipants(std::vector<Participant> newParticipants)
{
    // The right follows from the role alone and overwrites what the caller set: "moderator" gives
    // true, "guest" gives false.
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

} // namespace Corvanta
