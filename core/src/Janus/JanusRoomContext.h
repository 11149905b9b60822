#pragma once

#include "Corvanta/VideoRoom.h"
#include "Janus/DelegateNotifier.h"
#include "Janus/EngineTimers.h"
#include "Janus/JanusRoster.h"
#include "Janus/JanusSignaling.h"
#include "Janus/WebRtcPeer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta::Janus {

class PublisherPeer;

// Where one connection goes and as whom.
struct JanusRoomTarget {
    QUrl url;
    std::string token;
    uint64_t room = 0;
    std::string pin;
    // What lets this client moderate the room, where the room has a secret. Never logged.
    std::string secret;
    // A room of the service is made on the server when it is missing; a room joined by its number
    // must exist.
    bool createIfMissing = false;
    std::string videoCodec = "vp8";
    std::string userId;
    std::string displayName;
    bool publish = true;
    bool asParticipant = true;
    SubscriptionOptions subscriptions;
};

// The publishers whose data channel carries what this client sends: the first that is open does.
// Any thread.
class DataChannelSenders {
public:
    using Peers = std::vector<std::shared_ptr<PublisherPeer>>;

    void Add(const std::shared_ptr<PublisherPeer> &peer);
    void Remove(const std::shared_ptr<PublisherPeer> &peer);
    void Clear();
    // The publishers as they are now, oldest first.
    Peers Current();
    // Through the oldest of `peers` whose channel is open, so that messages keep one order. A send may
    // wait on the connection's own locks: the caller holds none of its own meanwhile.
    static bool Send(const Peers &peers, const std::string &text);

private:
    std::mutex mutex;
    std::vector<std::shared_ptr<PublisherPeer>> peers;
};

// What the parts of one connection share; they all run on the engine's thread.
struct JanusRoomContext {
    JanusRoomTarget target;
    JanusSignaling &signaling;
    std::shared_ptr<JanusRoster> roster;
    DelegateNotifier &notifier;
    uint64_t connection = 0;
    DataChannelSenders &senders;
    WebRtcPeer::Post post;
    // What the connection's timers are made by.
    EngineTimerFactory &timers;
    // Ends the connection for good: the delegate hears RoomConnectionFailed, the reason is logged.
    std::function<void(const std::string &reason)> fail;
    // Our member's handle as the server numbers it (its private id lets subscriptions belong to it).
    uint64_t privateId = 0;
};

} // namespace Corvanta::Janus
