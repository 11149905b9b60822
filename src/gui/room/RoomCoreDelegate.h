#pragma once

#include "RoomCoreEvents.h"

#include "Corvanta/StreamDirection.h"
#include "Corvanta/VideoRoomDelegate.h"

#include <atomic>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>

namespace Corvanta {
class VideoRoom;
}

class RoomDrawings;
class RoomIdentity;
class RoomMediaFeeds;
class RoomMessageFanOut;
class RoomServiceMaker;
class RoomServiceSet;
class RoomStay;
class RoomStreamQueries;
class RoomStreamRegistry;
class StreamItem;
struct StreamItemOwner;

// What the core calls back into the room while the client is in it: the room's and user's ids, the
// streams it adds and ends (made into the room's stream items and their media feeds), the room's media
// switches, the received data-channel messages (handed to the room's fan-out), the connection's state,
// the recording's and the moderation's notices and the requests for remote control. The core holds it
// weakly through the room's shared pointer, so that a call in progress keeps the whole room. What the
// user sees of these goes on to the owner's RoomCoreEvents. The core calls it on its own threads;
// what changes the room's streams or services runs on the room's thread.
class RoomCoreDelegate final : public Corvanta::VideoRoomDelegate,
                               public Corvanta::RoomStatusListener,
                               public Corvanta::RemoteInputDelegate {
    Q_OBJECT
public:
    // What the delegate asks of the room that holds it: `lifetime` is the room's, held by the work the
    // delegate posts to the room's thread; `itemOwner` is the room as a new stream item holds it;
    // `admit` takes a new item into the room (the live room decides what it admits); `remove` lets an
    // ended stream's item go, with the room's upkeep and the owner's stream hooks.
    struct Room {
        std::function<std::weak_ptr<void>()> lifetime;
        std::function<StreamItemOwner()> itemOwner;
        std::function<void(const std::shared_ptr<StreamItem> &stream)> admit;
        std::function<void(const std::string &id, int value)> remove;
    };
    // A received message is delivered under `mutex`, held shared, and not once the stay was left.
    struct Delivery {
        const RoomStay &stay;
        std::shared_mutex &mutex;
        const RoomMessageFanOut &fanOut;
    };

    // `engine` is the core's room engine that calls the delegate back and that it asks and tells.
    RoomCoreDelegate(std::shared_ptr<Corvanta::VideoRoom> engine, Room room, const RoomIdentity &identity,
                     const RoomStreamRegistry &streams, const RoomStreamQueries &queries, RoomMediaFeeds &feeds,
                     const RoomServiceSet &services, RoomServiceMaker &serviceMaker, RoomDrawings &drawings,
                     Delivery delivery);

    // Installed by the room's owner, which takes it away (null) before it goes.
    void SetEvents(RoomCoreEvents *events);

    std::string GetRoomId() const override;
    std::string GetUserId() const override;
    std::string GetLocalStreamId() const override;
    std::string GetUserDisplayName() const override;
    void RoomConnected() override;
    void RoomConnectionFailed() override;
    // A start or connection that cannot go on, told as the engine tells a connection that failed.
    void ReportConnectionFailure(const std::string &reason);

    void OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &capture, const std::string &id,
                             const std::string &displayName) override;
    void IncomingStreamAdded(const std::string &id) override;
    void DummyStreamAdded(const std::string &id, const std::string &displayName) override;
    void StreamRemoved(const std::string &id, int value) override;
    void RepublishStreams() override;
    bool ClientFlag() const override { return true; }
    // The saved camera quality, applied to the local camera stream as well.
    Corvanta::BasicStreamSettings GetBasicStreamSettings() override;
    void BroadcastStreamState() override;
    void OutgoingStreamEnded(const std::string &id) override;
    bool HasStream(const std::string &id) const override;
    bool IsSidecarPlaybackState(const std::string &id, int32_t state) const override;
    bool IsOwnStream(const Corvanta::StreamIdentifier &identifier) const override;
    std::string GetStreamOwnerName(const std::string &id) const override;
    // The local user's display name, else that of the member's participant stream.
    std::string GetParticipantName(const std::string &userId) const;
    void StreamSourceInfoUpdated(const Corvanta::StreamSourceInfo &info) override;
    void StreamConnectionIssuesChanged(const std::string &id, bool hasIssues) override;

    // The room's media switches, which the switches of every stream follow.
    bool IsRoomAudioDisabled() const override { return roomAudioDisabled; }
    bool IsRoomAudioPlaybackMuted() const override { return roomAudioPlaybackMuted; }
    bool IsRoomVideoDisabled() const override { return roomVideoDisabled; }
    void SetRoomAudioDisabled(bool disabled);
    void SetRoomVideoDisabled(bool disabled);
    void SetRoomAudioPlaybackMuted(bool muted);

    // Frames and audio go into the stream's media feed, chosen here once, unless the owner routes them.
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &id) override;
    Corvanta::AudioSampleCallback GetAudioSampleCallback(const std::string &id) override;
    Corvanta::AudioLevelsCallback GetAudioLevelsCallback(const std::string &id) override;

    void ParticipantJoined(const std::string &id, bool broadcast) override;
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &message) override;
    void LocalConnectivityStatsUpdated(const Corvanta::Backend::ConnectivityStats &stats) override;
    void RecordingStateChanged(bool recording, int64_t startedAt) override;
    void RecordingAgentPresenceChanged(bool present) override;
    void KickedFromRoom() override;
    void MutedByAdmin() override;
    void ModerationRefused(const std::string &reason) override;
    void RequestControlPermission(const std::string &remoteAppId, const std::string &userId) override;

private:
    // Runs `work` on the room's thread while the room lives, with the owner's events (those that do
    // nothing while it installed none).
    void OnRoomThread(std::function<void(RoomCoreEvents &events)> work);
    std::shared_ptr<StreamItem> MakeItem(const std::string &id, Corvanta::StreamDirection direction,
                                         const std::string &displayName, bool publisher,
                                         const std::shared_ptr<Corvanta::StreamCapture> &capture);
    void AddOrUpdateIncoming(const std::string &id);

    const std::shared_ptr<Corvanta::VideoRoom> engine;
    const Room room;
    const RoomIdentity &identity;
    const RoomStreamRegistry &streams;
    const RoomStreamQueries &queries;
    RoomMediaFeeds &feeds;
    const RoomServiceSet &services;
    RoomServiceMaker &serviceMaker;
    RoomDrawings &drawings;
    const Delivery delivery;
    RoomCoreEvents noEvents;
    // Never null: `noEvents` while the owner installed none.
    std::atomic<RoomCoreEvents *> events = &noEvents;
    std::atomic<bool> roomVideoDisabled = false;
    std::atomic<bool> roomAudioDisabled = false;
    std::atomic<bool> roomAudioPlaybackMuted = false;
};
