#pragma once

#include "LiveRoomCoreEvents.h"
#include "LocalMediaSwitches.h"
#include "MainDeviceRoom.h"
#include "RoomDialogs.h"
#include "RoomOptions.h"
#include "RoomRecording.h"
#include "RoomStreamHooks.h"
#include "RoomViewHost.h"
#include "RoomWindows.h"
#include "SourcePreviewRegistry.h"
#include "StreamRoom.h"

#include <Corvanta/RoomConnectionParameters.h>
#include <Corvanta/StreamType.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class MainDeviceStateController;
namespace Corvanta {
struct ScreenshareSettings;
enum class DAMIntegrationType : int32_t;
} // namespace Corvanta

// The interactive room object: the main window makes one per stay in a room and holds it through a
// shared pointer, which the frame callbacks and the posted core notifications rely on (they hold the
// room weakly). Around what the room does without a user interface it decides what the lobby and
// live-room views show, holds its dialogs (RoomDialogs) and windows (RoomWindows), keeps the local
// device state and media switches (LocalMediaSwitches), routes decoded frames to previews (through
// its SourcePreviewRegistry) and reacts to the core's notifications (LiveRoomCoreEvents), admits new
// streams and reacts to room events. What it shows goes
// through its view host (RoomViewHost): the window installs its own, and until then the room holds one
// that shows nothing. It is
// the room's RoomStreamHooks: what a stream's coming, going or change does to the views and windows,
// and the MainDeviceRoom of the local participant's device controls. Everything but the frame and audio
// callbacks runs on the room's (GUI) thread; core notifications are posted there.
class LiveRoom : public StreamRoom, public MainDeviceRoom, private RoomStreamHooks {
    Q_OBJECT
public:
    explicit LiveRoom(std::shared_ptr<Corvanta::VideoRoom> engine);
    ~LiveRoom() override;

    // Installed once, by the window that makes the room, before the room shows anything; null gives the
    // room back a host that shows nothing.
    void SetViewHost(std::unique_ptr<RoomViewHost> host);
    RoomViewHost &GetViewHost() const { return *viewHost; }
    // What the room shows beside its views, each through the view host.
    RoomDialogs &GetDialogs() override { return dialogs; }
    RoomWindows &GetWindows() { return windows; }
    // The local participant's camera, microphone and speaker switches and push-to-talk key.
    LocalMediaSwitches &GetLocalMedia() { return localMedia; }
    // The room's recording: its requests, its status and the notices of its changes.
    RoomRecording &GetRecording() { return recording; }

    // Entering and leaving the views of the host's window.
    void EnterLobby(bool enterWhenReady, std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings);
    bool EnterLiveRoom();
    void UnloadLobbyView();
    void UnloadLiveRoomView();
    void EndSession();
    void CompleteInit() override;
    void LeaveRoom() override;

    std::shared_ptr<MainDeviceStateController> GetMainDeviceStateController() const;
    RoomMode GetRoomMode() const override { return GetDetails().GetRoomMode(); }
    std::shared_ptr<StreamItem> GetLocalStream() const override { return StreamRoom::GetLocalStream(); }
    // The library only counts for streams of library files.
    bool IsStreamTypeBeingCaptured(Corvanta::StreamType type, Corvanta::DAMIntegrationType damIntegrationType) const;
    bool IsMouseOverStreams() const { return mouseOverStreams; }
    std::string GetActiveSpeaker() const override;
    std::string GetPrimaryStream() const override;

    // The previews the open stream dialogs show: decoded frames of their sources reach them first.
    SourcePreviewRegistry &GetPreviews() { return previews; }

    // Admission of new streams.
    void AddStream(const std::shared_ptr<StreamItem> &stream) override;

    // The room's events of its own.
    void LockStream(const std::string &id, bool toggle) override;
    void OnRoomEndSessionAccepted(const std::vector<std::string> &remainingUserIds);
    void OnAppleTVLoginApproved(const std::string &code, bool approved);

    // The local captures of a kind and the participant list.
    void StopAllStreamsOfType(Corvanta::StreamType type);
    void ToggleParticipantList();
    void SetParticipantListOpened(bool opened);
    void SetMouseOverStreams(bool value);

signals:
    void MouseOverStreamsChanged();

private:
    // Its part when a stream comes, goes or changes, after the room's own upkeep.
    void OnStreamAdded(const std::shared_ptr<StreamItem> &stream) override;
    void OnStreamRemoving(const std::string &id, int value) override;
    void OnStreamRemoved(const std::string &id) override;
    void OnStreamVideoCaptureEnabledChanged(const std::string &id) override;
    void OnStreamAudioCaptureEnabledChanged(const std::string &id) override;
    void OnStreamPublisherChanged(const std::string &id) override;
    void OnStreamPoppedOutChanged(const std::string &id) override;
    std::weak_ptr<LiveRoom> WeakFromThis();
    void ShowToast(RoomToastKind kind, const std::string &heading, const std::string &message);
    void OnRoomSessionEnded();

    // Never empty: the parts below hold this slot and call its host without asking.
    std::unique_ptr<RoomViewHost> viewHost = std::make_unique<RoomViewHost>();
    LocalMediaSwitches localMedia;
    std::shared_ptr<MainDeviceStateController> mainDeviceStateController;
    SourcePreviewRegistry previews;
    // What it shows and does of the core's notifications; installed into the room's core delegate.
    LiveRoomCoreEvents coreEvents;
    bool mouseOverStreams = false;
    // Made again by each entry into the live room, so that a second entry does not double it.
    QMetaObject::Connection activeSpeakerConnection;
    RoomDialogs dialogs;
    RoomWindows windows;
    RoomRecording recording;
};
