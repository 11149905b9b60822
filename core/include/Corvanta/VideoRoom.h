#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta {

struct GenericJanusVideoRoomParameters;
class IncomingStreamManager;
class OutgoingStreamManager;
struct OutgoingStreamSettings;
class StreamSettings;
class RoomStatusListener;
struct ServerConnectionParameters;
struct StreamKeyConnectionParameters;
class VideoRoomDelegate;
struct StreamComponentConfiguration;
enum class StreamType : int;

// A member of the room as the engine reports it. The engine derives the member's rights from the
// role: "owner" and "moderator" may delete everybody's drawings.
struct Participant {
    std::string userId;
    std::string displayName;
    std::string role;
    bool canDeleteAllDrawings = false;
};

// A signed-in user's join: the access token as the back end issued it.
struct TokenConnectionParameters {
    int32_t kind = 0;
    std::string token;
};

// Which media the engine subscribes to: participants' streams, content streams, audio.
struct SubscriptionOptions {
    bool participants = true;
    bool content = true;
    bool audio = true;
};

// The room engine: connection, streams and data channel of the one room the client is in.
class VideoRoom : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<VideoRoom> Instance();
    // The delegate receives the room's callbacks until Terminate or until it is destroyed.
    void Init(std::weak_ptr<VideoRoomDelegate> delegate);
    void Terminate();

    // Joins the room the server parameters name, for the delegate; -1 when the join cannot start. The
    // outcome arrives later through the delegate (RoomConnected or RoomConnectionFailed).
    int StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &server,
                        const TokenConnectionParameters &token, bool publish, const SubscriptionOptions &subscriptions);
    int StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &server,
                        const StreamKeyConnectionParameters &streamKey, bool publish,
                        const SubscriptionOptions &subscriptions);
    int StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &server,
                        const GenericJanusVideoRoomParameters &videoRoom, bool publish,
                        const SubscriptionOptions &subscriptions);
    // The local user as the engine joined the room.
    std::string GetUserID() const;
    std::string GetIncomingStreamDisplayName(const std::string &streamId) const;
    bool IsPublisherStream(const std::string &streamId) const;

    // Hands the text to the data channel; false when no channel is open.
    bool SendDataChannelMessage(const std::string &text);

    std::vector<Participant> GetParticipants() const;
    std::optional<Participant> GetParticipant(const std::string &userId) const;

    // The switches of the streams the client receives.
    std::shared_ptr<IncomingStreamManager> GetIncomingStreamManager() const;
    // The captures of the streams the client publishes.
    std::shared_ptr<OutgoingStreamManager> GetOutgoingStreamManager() const;
    // Ends every stream of that kind that this client publishes.
    void StopAllStreamsOfType(StreamType type);
    // Publishes a stream of this client (again) under its id, as after a reconnection.
    void StartOutgoingStream(const OutgoingStreamSettings &settings, const std::string &streamId);
    // Publishes a new stream of this client from the settings and writes its id into `streamId`, which
    // stays as it was when the engine refuses the stream (no room, or no source it can capture).
    void StartOutgoingStream(const StreamSettings &settings, std::string &streamId);
    // Which components of a stream are sent (outgoing) or received (incoming), by stream id.
    void ConfigureOutgoingStream(const std::string &streamId, const StreamComponentConfiguration &configuration);
    void ConfigureIncomingStream(const std::string &streamId, const StreamComponentConfiguration &configuration);
    // Moderation requests on a participant, by the id the room knows them by.
    void MuteParticipant(const std::string &id);
    // Mutes every member of the room but the local user (a moderator's request).
    void MuteAll();
    void KickFromRoom(const std::string &id);
    // The stream whose participant speaks now, by the streams' audio levels, never one of the excluded
    // stream ids; the text stays as it was when nobody speaks. The result tells whether one was found.
    bool GetActiveSpeaker(std::string &speaker, const std::vector<std::string> &excluded) const;
    // Ends one stream this client publishes, by its id.
    void StopOutgoingStream(const std::string &streamId);

    // Who hears that a moderator removed or muted the local user. A listener is called on the engine's
    // thread; removing it waits for a notification in progress, so that it may be destroyed afterwards.
    void AddRoomStatusListener(RoomStatusListener *listener);
    void RemoveRoomStatusListener(RoomStatusListener *listener);
    void NotifyRoomStatusListeners(bool kicked);
    // The room refused a moderation request of the local user (why, in words to show; never a secret).
    void NotifyModerationRefused(const std::string &reason);
    // Restarts the peer connection of a stream after connection trouble: the local user's own stream
    // is renegotiated, a received one restarted with the components it should carry.
    void RenegotiateOutboundPeerConnection(const std::string &streamId, bool iceRestart);
    void RestartInboundPeerConnection(const std::string &streamId, const StreamComponentConfiguration &configuration);

private:
    VideoRoom() = default;
};

} // namespace Corvanta
