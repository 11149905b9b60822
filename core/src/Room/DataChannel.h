#pragma once

#include "Corvanta/VideoRoom.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Corvanta {

class VideoRoomDelegate;

// The stand-in data channel of the room: remembers what the client sent (the simulated members
// read it), and delivers received messages to the delegate on a delivery thread of its own, in the
// order and at the times they were scheduled, as the real channel does on the core's network thread.
class DataChannel {
public:
    static DataChannel &Instance();
    ~DataChannel();

    void SetDelegate(std::weak_ptr<VideoRoomDelegate> delegate);
    bool Send(const std::string &text);
    void SetOpen(bool open);
    std::vector<std::string> TakeSent();

    void Deliver(const std::string &senderUserId, const std::string &text, int delayMs);
    // Waits until every message scheduled so far has been handed to the delegate.
    bool WaitUntilDelivered(int timeoutMs);

    void SetParticipants(std::vector<Participant> participants);
    std::vector<Participant> Participants() const;

private:
    DataChannel();
    struct Pending {
        std::chrono::steady_clock::time_point due;
        std::string senderUserId;
        std::string text;
    };
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::weak_ptr<VideoRoomDelegate> delegate;
    bool open = true;
    bool stopping = false;
    bool delivering = false;
    std::vector<std::string> sent;
    std::deque<Pending> pending;
    std::vector<Participant> participants;
    std::thread thread;
};

} // namespace Corvanta
