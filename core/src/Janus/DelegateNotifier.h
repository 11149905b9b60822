#pragma once

#include "Room/CoreTaskThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace Corvanta {
class VideoRoomDelegate;
}

namespace Corvanta::Janus {

// The engine's way to the room delegate: notifications of one connection run in order on a core
// thread of their own (never the caller's, never the engine's signalling), and those of a connection
// that has ended are dropped. Data-channel messages have a delivery thread of their own.
class DelegateNotifier {
public:
    using Task = std::function<void(const std::shared_ptr<VideoRoomDelegate> &delegate)>;

    void SetDelegate(std::weak_ptr<VideoRoomDelegate> delegate);
    std::shared_ptr<VideoRoomDelegate> GetDelegate() const;
    // A new connection: what was posted for the previous one is dropped.
    uint64_t BeginConnection(std::weak_ptr<VideoRoomDelegate> delegate);
    void EndConnection();
    uint64_t GetConnection() const { return connection; }

    void Post(uint64_t connection, Task task, int delayMs = 0);
    void PostMessage(uint64_t connection, Task task);
    // Waits until what is due within the timeout has been delivered (tests and the engine's end).
    bool WaitUntilIdle(int timeoutMs);

private:
    std::shared_ptr<VideoRoomDelegate> DelegateOf(uint64_t connection) const;

    mutable std::mutex mutex;
    std::weak_ptr<VideoRoomDelegate> delegate;
    std::atomic<uint64_t> connection = 0;
    CoreTaskThread notifications;
    CoreTaskThread messages;
};

} // namespace Corvanta::Janus
