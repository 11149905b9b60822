#pragma once

#include "Corvanta/Backend/ConnectivityStats.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvanta {

class StreamCapture;
class StreamIdentifier;
class VideoFrameBuffer;
struct DataChannelMessage;

// What a stream's source reports when it (re)starts: its frame rate and the name of the device or file.
struct StreamSourceInfo {
    std::string streamId;
    int32_t frameRate = 0;
    std::string sourceName;
};

// The settings the engine publishes the local participant's camera with.
struct BasicStreamSettings {
    int32_t width = 1280;
    int32_t height = 720;
    int32_t frameRate = 30;
};

using VideoFrameCallback = std::function<void(const std::shared_ptr<VideoFrameBuffer> &frame)>;
using AudioSampleCallback = std::function<void(const uint8_t *data, int32_t sampleCount, int32_t sampleRate,
                                               uint64_t channelCount, uint64_t bytesPerSample, int64_t timestamp)>;
using AudioLevelsCallback = std::function<void(float level)>;

// What the room engine calls back into the client, in the engine's order of operations. Calls arrive
// on the core's own threads; the callbacks a delegate hands out are called on its media threads.
class VideoRoomDelegate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual std::string GetRoomId() const { return {}; }
    virtual std::string GetUserId() const { return {}; }
    virtual void RoomConnected() {}
    // Why the connection to the room failed, as the server or the network said it (for the user; it
    // names no secret): it comes just before RoomConnectionFailed, where the engine heard a reason.
    virtual void RoomConnectionFailedBecause(const std::string &) {}
    // The connection to the room failed or was lost for good.
    virtual void RoomConnectionFailed() {}
    // The members who take part, each as the text form of their participant stream's identifier.
    virtual void ParticipantListUpdated(const std::vector<std::string> &) {}
    virtual void OutgoingStreamAdded(const std::shared_ptr<StreamCapture> &, const std::string &, const std::string &)
    {
    }
    virtual void IncomingStreamAdded(const std::string &) {}
    virtual void BroadcastStateRequested() {}
    virtual void DummyStreamAdded(const std::string &, const std::string &) {}
    virtual void StreamRemoved(const std::string &, int) {}
    virtual void RepublishStreams() {}
    virtual std::string GetLocalStreamId() const { return {}; }
    virtual std::string GetUserDisplayName() const { return {}; }
    virtual bool ClientFlag() const { return true; }
    virtual BasicStreamSettings GetBasicStreamSettings() { return {}; }
    virtual void BroadcastStreamState() {}
    virtual void OutgoingStreamEnded(const std::string &) {}
    // The source of one of the client's own streams failed for good (a URL that stopped sending, a
    // server that never answered): the stream carries no more pictures. `reason` is for the user.
    virtual void OutgoingStreamFailed(const std::string & /*streamId*/, const std::string & /*reason*/) {}
    virtual bool HasStream(const std::string &) const { return false; }
    virtual bool IsSidecarPlaybackState(const std::string &, int32_t) const { return false; }
    virtual bool IsOwnStream(const StreamIdentifier &) const { return false; }
    virtual std::string GetStreamOwnerName(const std::string &) const { return {}; }
    virtual bool IsRoomAudioDisabled() const { return false; }
    // Room-wide media state; the switches of every stream follow it.
    virtual bool IsRoomAudioPlaybackMuted() const { return false; }
    virtual float GetRoomParticipantAudioPlaybackVolume() const { return 1.0f; }
    virtual float GetRoomStreamAudioPlaybackVolume() const { return 1.0f; }
    virtual bool IsRoomVideoDisabled() const { return false; }
    virtual void StreamSourceInfoUpdated(const StreamSourceInfo &) {}
    virtual VideoFrameCallback GetVideoFrameCallback(const std::string &) { return {}; }
    virtual AudioSampleCallback GetAudioSampleCallback(const std::string &) { return {}; }
    virtual AudioLevelsCallback GetAudioLevelsCallback(const std::string &) { return {}; }
    virtual void StreamConnectionIssuesChanged(const std::string &, bool) {}
    virtual void ParticipantJoined(const std::string &, bool) {}
    // One received data-channel message, on the channel's delivery thread.
    virtual void OnDataChannelMessage(const DataChannelMessage &message) = 0;
    // The local connection's figures, every few seconds, passed on to the statistics service untouched.
    virtual void LocalConnectivityStatsUpdated(const Backend::ConnectivityStats &) {}
    virtual void RecordingStateChanged(bool, int64_t) {}
    virtual void RecordingAgentPresenceChanged(bool) {}

signals:
    void IsRoomAudioPlaybackMutedChanged();
    void IsRoomAudioDisabledChanged();
    void IsRoomVideoDisabledChanged();
};

// What the room's moderation tells the local user.
class RoomStatusListener {
public:
    virtual ~RoomStatusListener() = default;
    virtual void KickedFromRoom() = 0;
    virtual void MutedByAdmin() = 0;
    // A request of the local user as the room's moderator was refused.
    virtual void ModerationRefused(const std::string & /*reason*/) {}
};

// Who asks to control this computer remotely.
class RemoteInputDelegate {
public:
    virtual ~RemoteInputDelegate() = default;
    virtual void RequestControlPermission(const std::string &remoteAppId, const std::string &userId) = 0;
};

} // namespace Corvanta
