#pragma once

#include "RoomDetails.h"
#include "RoomDrawings.h"
#include "RoomMode.h"
#include "RoomModeration.h"
#include "RoomOptions.h"
#include "RoomServiceSet.h"
#include "RoomStarts.h"
#include "RoomStreamQueries.h"
#include "StreamItemRoom.h"
#include "room/Drawings/DrawingsRoom.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/RoomConnectionParameters.h"
#include "Corvanta/VideoRoomDelegate.h"

#include <QFuture>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The classes of the per-room services are declared by RoomServiceSet.h.
class RoomAccess;
class RoomStreamHooks;
class StreamItem;
struct StreamRoomParts;

// The room object: the core's delegate for the room while the client is in it, and the hub that fans
// received data-channel messages out to the features. It answers for its parts, each of which keeps
// one thing and holds nothing of the room but what it is handed: the room's and local user's
// information (RoomIdentity, read and changed through RoomDetails, which announces its changes), one
// item per stream (RoomStreamRegistry, asked about as a whole through RoomStreamQueries), the per-room
// services (RoomServiceSet, filled by RoomServiceMaker at the stages
// of the stay), what follows the streams as they come and go (RoomStreamUpkeep, then the owner's
// RoomStreamHooks), the host's moderation (RoomModeration), the connection to the media server
// (RoomConnector), the service's access answers (RoomAccessApplier) and the fan-out of received
// messages (RoomMessageFanOut). The models it owns see it through narrow interfaces: the stream items
// as a StreamItemRoom, the drawings as a DrawingsRoom, the display order as a RoomStreamLookup. The
// main window makes one per stay in a room, which RoomStarts begins and RoomStay follows. Lock order:
// the stay's mutex, then the identity's, the stream registry's or the services' mutex; the connector
// takes its own alone.
class StreamRoom : public Corvanta::VideoRoomDelegate,
                   public Corvanta::RoomStatusListener,
                   public Corvanta::RemoteInputDelegate,
                   public std::enable_shared_from_this<StreamRoom>,
                   public StreamItemRoom,
                   public DrawingsRoom {
    Q_OBJECT
public:
    StreamRoom();
    ~StreamRoom() override;

    // The core's questions and notifications.
    std::string GetRoomId() const override;
    std::string GetUserId() const override;
    void RoomConnected() override;
    void OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &capture, const std::string &id,
                             const std::string &displayName) override;
    void IncomingStreamAdded(const std::string &id) override;
    void DummyStreamAdded(const std::string &id, const std::string &displayName) override;
    void StreamRemoved(const std::string &id, int value) override;
    void RepublishStreams() override;
    std::string GetLocalStreamId() const override;
    std::string GetUserDisplayName() const override;
    bool ClientFlag() const override { return true; }
    // The saved camera quality, applied to the local camera stream as well.
    Corvanta::BasicStreamSettings GetBasicStreamSettings() override;
    void BroadcastStreamState() override;
    void OutgoingStreamEnded(const std::string &id) override;
    bool HasStream(const std::string &id) const override;
    bool IsSidecarPlaybackState(const std::string &id, int32_t state) const override;
    bool IsOwnStream(const Corvanta::StreamIdentifier &identifier) const override;
    std::string GetStreamOwnerName(const std::string &id) const override;
    bool IsRoomAudioDisabled() const override { return roomAudioDisabled; }
    bool IsRoomAudioPlaybackMuted() const override { return roomAudioPlaybackMuted; }
    bool IsRoomVideoDisabled() const override { return roomVideoDisabled; }
    void StreamSourceInfoUpdated(const Corvanta::StreamSourceInfo &info) override;
    // Frames and audio go into the stream's media feed, chosen here once; the live room routes previews first.
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &id) override;
    Corvanta::AudioSampleCallback GetAudioSampleCallback(const std::string &id) override;
    Corvanta::AudioLevelsCallback GetAudioLevelsCallback(const std::string &id) override;
    void StreamConnectionIssuesChanged(const std::string &id, bool hasIssues) override;
    void ParticipantJoined(const std::string &id, bool broadcast) override;
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &message) override;
    void LocalConnectivityStatsUpdated(const Corvanta::Backend::ConnectivityStats &stats) override;
    void RecordingStateChanged(bool recording, int64_t startedAt) override;
    void RecordingAgentPresenceChanged(bool present) override;
    void KickedFromRoom() override {}
    void MutedByAdmin() override {}
    void RequestControlPermission(const std::string &, const std::string &) override {}

    // The stay in a room: set-up, the ways in, connecting and leaving.
    void Init();
    // The four starts and the later refresh of the room's information.
    RoomStarts &GetStarts();
    void Connect();
    virtual void CompleteInit();
    virtual void LeaveRoom();
    bool IsInitialized() const;

    // Streams.
    virtual void AddStream(const std::shared_ptr<StreamItem> &stream);
    // Removes the stream as the core does when it ends.
    void RemoveStream(const std::string &id);
    std::shared_ptr<StreamItem> GetStream(const std::string &id) const override;
    std::vector<std::shared_ptr<StreamItem>> GetStreams() const override;
    // Counts by kind and the streams of a participant or a library file.
    const RoomStreamQueries &GetStreamQueries() const override;
    // The streams shown in windows of their own, in the order they were popped out.
    std::vector<std::string> GetPoppedOutStreams() const;
    std::string GetParticipantName(const std::string &userId) const;
    std::shared_ptr<StreamItem> GetLocalStream() const;
    virtual void LockStream(const std::string &, bool) {}
    // What the stream items read of the room; the live room answers these from its view.
    std::string GetActiveSpeaker() const override { return {}; }
    std::string GetPrimaryStream() const override { return {}; }
    // The display order's pins; none before the room made its order or after it let it go.
    std::shared_ptr<StreamPins> GetStreamPins() const override;
    // What an item passes on of the room's announcements, tied when the item is made.
    void ConnectStreamItem(StreamItem &item) override;

    // The room's and the local user's information, whose changes it announces itself.
    RoomDetails &GetDetails();
    const RoomDetails &GetDetails() const override;
    void SetRoomAudioDisabled(bool disabled);
    void SetRoomVideoDisabled(bool disabled);
    void SetRoomAudioPlaybackMuted(bool muted) override;
    int GetNoiseSuppressionLevel() const { return noiseSuppressionLevel; }

    // The per-room services, each empty while the stage that makes it has not run.
    const RoomServiceSet &GetServices() const;
    // Made when the local participant's own stream is admitted in a conference; replaces the last one.
    void CreateVideoQualityAdapter();

    // Room-wide operations.
    void SetNoiseSuppressionLevel(int level);
    // Muting and removing members, the lock and the waiting list.
    const RoomModeration &GetModeration() const override;
    // The drawings' switch, tools and re-broadcast to late arrivals.
    RoomDrawings &GetDrawings();
    const RoomDrawings &GetDrawings() const;

signals:
    void InitCompleted();
    void DataChannelMessageReceived(Corvanta::DataChannelMessage message);
    void WaitingParticipantListChanged();
    void ParticipantListChanged();
    void ContentStreamListChanged();
    void ActiveSpeakerChanged(std::string activeSpeaker, std::string previousActiveSpeaker);
    void PrimaryStreamChanged(std::string primaryStream, std::string previousPrimaryStream);
    void HasAudioPlaybackDeviceChanged();
    void DrawingsEnabledChanged();
    void RemoteAppControlStarted();

protected:
    // The stream ended: its feed keeps nothing more. Called on the core's thread as it reports the end,
    // before it may subscribe a stream under the same id again, whose callbacks then get a new feed.
    void ReleaseFeed(const std::string &id);
    // What the room does on its own thread when a stream ends.
    void RemoveStreamItem(const std::string &id, int value);
    // Run after the room's own upkeep whenever a stream comes, goes or changes; none until installed.
    // The owner installs itself and takes its hooks away before it goes.
    void SetStreamHooks(RoomStreamHooks *hooks) { streamHooks = hooks; }
    // A start or connection that cannot go on, with the service's reason where it gave one; told as the
    // engine tells a connection that failed. The live room tells its host, with the reason.
    virtual void ReportConnectionFailure(const std::string &reason);

private:
    std::atomic<bool> roomVideoDisabled = false;
    std::atomic<bool> roomAudioDisabled = false;
    std::atomic<bool> roomAudioPlaybackMuted = false;
    std::atomic<int> noiseSuppressionLevel = 1;
    RoomStreamHooks *streamHooks = nullptr;
    // Made with the room in the order they depend on each other (StreamRoomParts.h, which the room's
    // own sources alone include). Declared last: when the room goes, its parts go first, the services
    // first among them.
    const std::unique_ptr<StreamRoomParts> parts;
};
