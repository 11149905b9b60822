#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class RoomDialogHost;
class RoomWindowHost;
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
    // `reason` is the service's, when it gave one (an unknown stream key, a refused access); empty when
    // the engine lost or could not make the connection.
    virtual void ReportConnectionFailed(int roomKind, const std::string &reason) = 0;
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

    // The room's dialogs and its windows beside the hosting one, held for as long as the host.
    virtual RoomDialogHost &GetDialogHost() = 0;
    virtual RoomWindowHost &GetWindowHost() = 0;
};
