#pragma once

#include "Corvanta/VideoRoom.h"
#include "Demo/MemberObservers.h"
#include "Room/CoreTaskThread.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta {

class VideoRoomDelegate;

// The stand-in data channel of the room: hands what the client sends to the demo's record, and
// delivers received messages to the delegate on a delivery thread of its own, in the order and at the
// times they were scheduled, as the real channel does on the core's network thread.
class DataChannel {
public:
    static DataChannel &Instance();
    ~DataChannel();

    void SetDelegate(std::weak_ptr<VideoRoomDelegate> delegate);
    std::shared_ptr<VideoRoomDelegate> GetDelegate() const;
    bool Send(const std::string &text);
    void SetOpen(bool open);
    // The simulated members hear what the client sends, on the sending thread.
    using SentObservers = Demo::MemberObservers<const std::string &>;
    SentObservers &Sent() { return sent; }

    void Deliver(const std::string &senderUserId, const std::string &text, int delayMs);
    // Waits until every message due within the timeout has been handed to the delegate.
    bool WaitUntilDelivered(int timeoutMs);

    void SetParticipants(std::vector<Participant> participants);
    std::vector<Participant> Participants() const;

private:
    DataChannel();

    mutable std::mutex mutex;
    std::weak_ptr<VideoRoomDelegate> delegate;
    bool open = true;
    std::vector<Participant> participants;
    SentObservers sent;
    CoreTaskThread delivery;
};

} // namespace Corvanta
