#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class StreamItem;
class StreamsOrderingHandler;
namespace Corvanta {
struct AudioPlaybackSettings;
class VideoFrameBuffer;
} // namespace Corvanta

// The kinds of notice the room raises; the values are those of the window's toast kinds.
enum class RoomToastKind : int {
    Error = 0,
    Warning = 1,
    Success = 2,
    Info = 3,
};

// The room's dialogs, as far as the room closes them or asks whether they are open. A kind is held at
// most once.
enum class RoomDialog : int {
    DeckLinkStream,
    DeckLinkOutput,
    DeviceStream,
    TidelineStream,
    LodestarStream,
    FileStream,
    NDIStream,
    WHIPIngest,
    ScreenShare,
    StartRecording,
    MainDeviceSettings,
    AppleTV,
    RoomAccessPopup,
    RoomSettingsPopup,
};

// Everything the live room shows goes through this: the views, dialogs and windows of one stay in a
// room live on the side of the window that hosts the room, which installs its host on the room it
// makes. The room decides what is shown and when; the host holds the views and does nothing on its own.
// A host without a window shows nothing but still keeps the room's push-to-talk and device settings.
// Every call comes on the room's thread, except the frame delivery marked otherwise.
class RoomViewHost {
public:
    virtual ~RoomViewHost() = default;

    // Until the room enters its lobby or live room the host behaves as one without a window.
    virtual void AttachWindow() = 0;

    // The lobby, whose view binds to the room and asks to enter it.
    virtual bool ShowLobby() = 0;
    virtual void SetLobbyLoadingRoom() = 0;
    virtual void RequestEnterFromLobby() = 0;
    virtual void UnloadLobbyView() = 0;

    // The live-room view.
    virtual void LoadLiveRoomView() = 0;
    virtual bool ShowLiveRoomView() = 0;
    virtual void FollowVisibleThumbnails(const std::shared_ptr<StreamsOrderingHandler> &ordering) = 0;
    virtual void UnloadLiveRoomView() = 0;
    virtual bool IsGridThumbnailsLayout() const = 0;
    virtual std::string GetActiveSpeaker() const = 0;
    virtual std::string GetPrimaryStream() const = 0;
    virtual void AddStreamToView(const std::shared_ptr<StreamItem> &stream) = 0;
    virtual void RemoveStreamFromView(const std::string &id) = 0;
    virtual void SetStreamLocked(const std::string &id, bool toggle) = 0;
    virtual void ShowRecordingNotice(int status) = 0;
    virtual void ToggleParticipantList() = 0;
    virtual void SetParticipantListOpened(bool opened) = 0;
    virtual void SetThumbnailsHidden(bool hidden, bool closed) = 0;
    virtual void SetStreamFullScreen(const std::string &streamId, bool on) = 0;

    // The hosting window's own notices.
    virtual void ShowToast(RoomToastKind kind, const std::string &heading, const std::string &message) = 0;
    virtual void ReportConnectionFailed(int roomKind) = 0;
    virtual void ShowKickedFromRoom(const std::string &roomName) = 0;
    virtual void ShowRoomSessionEnded() = 0;
    // Asks the user whether that participant may control this computer; `answer` is never called when
    // nobody can be asked.
    virtual void AskControlPermission(const std::string &participantName, std::function<void(bool)> answer) = 0;
    virtual void ShowSupportChat(const std::string &roomName, const std::string &roomHash) = 0;
    virtual void SetWindowFullScreen(bool on) = 0;

    // Push-to-talk of the local participant's stream.
    virtual void CreatePushToTalkHandler() = 0;
    virtual void SetPushToTalkStream(const std::shared_ptr<StreamItem> &stream) = 0;
    virtual void SetPushToTalkKey(const std::string &keyText) = 0;
    virtual void ReleasePushToTalkHandler() = 0;

    // The local device settings, made again for the lobby and for each opening of their dialog.
    virtual void ReplaceDeviceSettings(bool modalLayout,
                                       std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings) = 0;
    virtual void ReleaseDeviceSettings() = 0;
    // Any thread: dropped while there are no device settings.
    virtual void HandleDeviceSettingsPreviewFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) = 0;

    // Dialogs. Each opener does nothing without a window; those that return tell whether there was one.
    virtual void OpenDeckLinkStreamDialog() = 0;
    virtual void OpenDeckLinkOutputDialog(const std::string &streamId) = 0;
    virtual void OpenDeviceStreamDialog(int kind) = 0;
    virtual void OpenTidelineStreamDialog() = 0;
    virtual void OpenLodestarStreamDialog(int specialization) = 0;
    virtual void OpenFileStreamDialog(bool url, bool flag, const std::string &firstText,
                                      const std::string &secondText) = 0;
    virtual void OpenNDIStreamDialog() = 0;
    virtual void OpenWHIPIngestDialog() = 0;
    virtual void OpenScreenShareDialog() = 0;
    virtual void OpenStartRecordingDialog(bool legacy) = 0;
    virtual bool OpenMainDeviceSettingsDialog() = 0;
    virtual bool OpenAppleTVAttachDialog(const std::string &roomId) = 0;
    virtual bool OpenAppleTVRequestDialog(const std::string &firstText, const std::string &secondText) = 0;
    virtual void OpenRoomAccessPopup(const std::string &roomHash, const std::string &roomId, bool isPublic) = 0;
    virtual void OpenRoomSettingsPopup(const std::string &roomId, const std::string &roomName, bool isPublic) = 0;
    virtual void CloseDialog(RoomDialog dialog) = 0;
    virtual bool IsDialogOpen(RoomDialog dialog) const = 0;

    // Windows of the room.
    virtual void CloseAppIntegrationsModals() = 0;
    // The window of one integration type (0 or 1): opening replaces the one held (left open); closing
    // closes the held one if it still exists.
    virtual void OpenAppIntegrationsModal(int state, int integrationType) = 0;
    virtual void CloseAppIntegrationsModal(int integrationType) = 0;
    virtual bool CreateThumbnailsWindow(int layout) = 0;
    virtual void ShowThumbnailsWindow() = 0;
    virtual void CloseThumbnailsWindow() = 0;
    virtual void OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget) = 0;
    virtual void CloseScreenshareOverlay(const std::string &streamId) = 0;
    virtual void CloseAllScreenshareOverlays() = 0;
    virtual void OpenStreamWindow(const std::shared_ptr<StreamItem> &stream) = 0;
    virtual void CloseStreamWindow(const std::string &streamId) = 0;
    virtual void DropStreamWindows() = 0;
};
