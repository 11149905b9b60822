#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "RoomDialogHost.h"
#include "RoomWindowHost.h"

#include <Corvanta/RoomConnectionParameters.h>

class StreamItem;
class StreamsOrderingHandler;
namespace Corvanta {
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
// This class itself is the host of a room no window hosts, which the room holds until the window
// installs its own: it shows nothing, keeps nothing, answers false, empty or "nobody asked" and hands
// out the dialog and window hosts that open nothing. A window's host without a window shows nothing
// either but still keeps the room's push-to-talk and device settings. Every call comes on the room's
// thread, except the frame delivery marked otherwise.
class RoomViewHost {
public:
    virtual ~RoomViewHost() = default;

    // Until the room enters its lobby or live room the host behaves as one without a window.
    virtual void AttachWindow() {}

    // The lobby, whose view binds to the room and asks to enter it.
    virtual bool ShowLobby() { return false; }
    virtual void SetLobbyLoadingRoom() {}
    virtual void RequestEnterFromLobby() {}
    virtual void UnloadLobbyView() {}

    // The live-room view.
    virtual void LoadLiveRoomView() {}
    virtual bool ShowLiveRoomView() { return false; }
    virtual void FollowVisibleThumbnails(const std::shared_ptr<StreamsOrderingHandler> &ordering) {}
    virtual void UnloadLiveRoomView() {}
    virtual bool IsGridThumbnailsLayout() const { return false; }
    virtual std::string GetActiveSpeaker() const { return {}; }
    virtual std::string GetPrimaryStream() const { return {}; }
    virtual void AddStreamToView(const std::shared_ptr<StreamItem> &stream) {}
    virtual void RemoveStreamFromView(const std::string &id) {}
    virtual void SetStreamLocked(const std::string &id, bool toggle) {}
    virtual void ShowRecordingNotice(int status) {}
    virtual void ToggleParticipantList() {}
    virtual void SetParticipantListOpened(bool opened) {}
    virtual void SetThumbnailsHidden(bool hidden, bool closed) {}
    virtual void SetStreamFullScreen(const std::string &streamId, bool on) {}

    // The hosting window's own notices.
    virtual void ShowToast(RoomToastKind kind, const std::string &heading, const std::string &message) {}
    // `reason` is the service's, when it gave one (an unknown stream key, a refused access); empty when
    // the engine lost or could not make the connection.
    virtual void ReportConnectionFailed(int roomKind, const std::string &reason) {}
    virtual void ShowKickedFromRoom(const std::string &roomName) {}
    virtual void ShowRoomSessionEnded() {}
    // Asks the user whether that participant may control this computer; `answer` is never called when
    // nobody can be asked, as here.
    virtual void AskControlPermission(const std::string &participantName, std::function<void(bool)> answer) {}
    virtual void ShowSupportChat(const std::string &roomName, const std::string &roomHash) {}
    virtual void SetWindowFullScreen(bool on) {}

    // Push-to-talk of the local participant's stream.
    virtual void CreatePushToTalkHandler() {}
    virtual void SetPushToTalkStream(const std::shared_ptr<StreamItem> &stream) {}
    virtual void SetPushToTalkKey(const std::string &keyText) {}
    virtual void ReleasePushToTalkHandler() {}

    // The local device settings, made again for the lobby and for each opening of their dialog.
    virtual void ReplaceDeviceSettings(bool modalLayout,
                                       std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings) {}
    virtual void ReleaseDeviceSettings() {}
    // Any thread: dropped while there are no device settings.
    virtual void HandleDeviceSettingsPreviewFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {}

    // The room's dialogs and its windows beside the hosting one, held for as long as the host.
    virtual RoomDialogHost &GetDialogHost() { return noDialogs; }
    virtual RoomWindowHost &GetWindowHost() { return noWindows; }

private:
    RoomDialogHost noDialogs;
    RoomWindowHost noWindows;
};
