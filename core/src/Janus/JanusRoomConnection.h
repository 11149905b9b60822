#pragma once

#include "Janus/JanusModeration.h"
#include "Janus/JanusPublications.h"
#include "Janus/JanusRoomContext.h"
#include "Janus/JanusSubscription.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace Corvanta::Janus {

// One stay in a room of a Janus server: the WebSocket session with its keepalive, the room made
// where it is missing, our member's handle joined as a publisher (with the pin), the members and feeds
// the server announces, and what this client publishes and receives. It lives on the engine's thread.
// It ends once: by Leave (hang up, detach, destroy the session), by a moderator who removes our member
// (the room-status listeners hear KickedFromRoom), or by a failure, which the delegate hears as
// RoomConnectionFailed.
class JanusRoomConnection {
public:
    // A room not entered by then has failed (the server does not answer, or too slowly).
    static constexpr int ConnectDeadlineMs = 8000;

    JanusRoomConnection(JanusRoomTarget target, std::shared_ptr<JanusRoster> roster, DelegateNotifier &notifier,
                        uint64_t connection, DataChannelSenders &senders, WebRtcPeer::Post post,
                        EngineTimerFactory &timers, QObject *threadContext);
    ~JanusRoomConnection();

    // Once the room is entered, after RoomConnected has been posted to the delegate.
    void SetEnteredHandler(std::function<void()> handler) { onEntered = std::move(handler); }
    // The other members' streams that come and go, as the roster changes; on the engine's thread.
    void SetStreamsHandler(std::function<void(const JanusRoster::Change &change)> handler)
    {
        onStreams = std::move(handler);
    }
    void Open();
    void Leave();
    bool IsEntered() const { return entered; }
    bool HasEnded() const { return ended; }
    JanusPublications &Publications() { return publications; }
    JanusSubscription &Subscription() { return subscription; }
    JanusModeration &Moderation() { return moderation; }
    const JanusRoomTarget &Target() const { return context.target; }
    // As if every timer of the connection had run out now, for tests.
    void ExpireTimers();
    // For tests: every media connection as if ICE had reached the state.
    void ReportIceState(IceState state);

private:
    void CreateSession();
    void AttachMember();
    void PrepareRoom();
    void LearnVideoCodec();
    void Join();
    void Enter(const RoomJoined &joined);
    void OnMemberMessage(const Message &message);
    void Apply(const JanusRoster::Change &change);
    void OnModerated(const MediumModerated &moderated);
    void Removed();
    void Fail(const std::string &reason);
    // The answer handler runs only while this connection lasts.
    template<typename Handler>
    JanusSignaling::AnswerHandler Guarded(Handler handler);

    JanusSignaling signaling;
    JanusRoomContext context;
    JanusPublications publications;
    JanusSubscription subscription;
    JanusModeration moderation;
    QObject *threadContext;
    QTimer connectDeadline;
    std::function<void()> onEntered;
    std::function<void(const JanusRoster::Change &change)> onStreams;
    uint64_t memberHandle = 0;
    bool entered = false;
    bool ended = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Corvanta::Janus
