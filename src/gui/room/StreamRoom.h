#pragma once

#include "RoomCoreDelegate.h"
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

#include <QFuture>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The classes of the per-room services are declared by RoomServiceSet.h.
class RoomAccess;
class RoomCoreDelegate;
class RoomCoreEvents;
class RoomStreamHooks;
class StreamItem;
namespace Corvanta {
class VideoRoom;
}
struct StreamRoomParts;

// The room object: what the client knows of the room while it is in it, and the hub that fans received
// data-channel messages out to the features. It answers for its parts, each of which keeps one thing and
// holds nothing of the room but what it is handed: what the core calls back into the room
// (RoomCoreDelegate, which the core holds through the room's shared pointer), the room's and local
// user's information (RoomIdentity, read and changed through RoomDetails, which announces its changes),
// one item per stream (RoomStreamRegistry, asked about as a whole through RoomStreamQueries), the
// per-room services (RoomServiceSet, filled by RoomServiceMaker at the stages of the stay), what follows
// the streams as they come and go (RoomStreamUpkeep, then the owner's RoomStreamHooks), the host's
// moderation (RoomModeration), the connection to the media server (RoomConnector), the service's access
// answers (RoomAccessApplier) and the fan-out of received messages (RoomMessageFanOut). The models it
// owns see it through narrow interfaces: the stream items as a StreamItemRoom, the drawings as a
// DrawingsRoom, the display order as a RoomStreamLookup. The main window makes one per stay in a room,
// which RoomStarts begins and RoomStay follows. Lock order: the stay's mutex, then the identity's, the
// stream registry's or the services' mutex; the connector takes its own alone.
class StreamRoom : public QObject,
                   public std::enable_shared_from_this<StreamRoom>,
                   public StreamItemRoom,
                   public DrawingsRoom {
    Q_OBJECT
public:
    // `engine` is the core's room engine the room and its parts act on; null in a room that reaches none.
    explicit StreamRoom(std::shared_ptr<Corvanta::VideoRoom> engine);
    ~StreamRoom() override;

    // What the core calls back into the room, held through the room's shared pointer (so that a call in
    // progress keeps the room); while no shared pointer holds the room it holds nothing, and a weak
    // pointer made of it is expired.
    std::shared_ptr<RoomCoreDelegate> GetCoreDelegate();
    // The engine the room was made with.
    const std::shared_ptr<Corvanta::VideoRoom> &GetVideoRoom() const;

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
    bool IsOwnStream(const Corvanta::StreamIdentifier &identifier) const override;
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
    std::string GetRoomId() const;
    std::string GetUserId() const;
    std::string GetLocalStreamId() const;
    std::string GetUserDisplayName() const;
    // The room's media switches, as the core reads them.
    void SetRoomAudioDisabled(bool disabled);
    void SetRoomVideoDisabled(bool disabled);
    bool IsRoomAudioPlaybackMuted() const override;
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
    // Run after the room's own upkeep whenever a stream comes, goes or changes; none until installed.
    // The owner installs itself and takes its hooks away before it goes.
    void SetStreamHooks(RoomStreamHooks *hooks) { streamHooks = hooks; }
    // What the owner shows of the core's notifications; likewise installed and taken away.
    void SetCoreEvents(RoomCoreEvents *events);

private:
    // What the room does on its own thread when a stream ends: its upkeep and hooks, around the item's going.
    void RemoveStreamItem(const std::string &id, int value);

    std::atomic<int> noiseSuppressionLevel = 1;
    RoomStreamHooks *streamHooks = nullptr;
    // Made with the room in the order they depend on each other (StreamRoomParts.h, which the room's
    // own sources alone include). Declared last: when the room goes, its parts go first, the services
    // first among them.
    const std::unique_ptr<StreamRoomParts> parts;
};
