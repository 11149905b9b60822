#pragma once

#include "MainWindowDeviceSettings.h"
#include "MainWindowRoomDialogs.h"
#include "MainWindowRoomWindows.h"
#include "room/RoomViewHost.h"

#include <QPointer>

#include <memory>
#include <string>

class LiveRoom;
class LiveRoomViewController;
class LobbyController;
class MainDeviceSettingsController;
class MainWindow;
class PushToTalkHandler;

// The main window's side of a live room: it holds the room's lobby and live-room views, its dialogs and
// windows, push-to-talk and the device settings, and shows them in the window's scene when the room
// asks. The window makes one for each room it makes; the room owns it. Without a window (tests), and
// until the room enters the window, the views stay away, as they do when the window is gone, while
// push-to-talk and the device settings are still kept.
//
// The room's dialogs, its windows beside the main one and the device settings are held by
// MainWindowRoomDialogs, MainWindowRoomWindows and MainWindowDeviceSettings, which the host hands its
// room, its window member and its live-room view.
class MainWindowRoomHost : public RoomViewHost {
public:
    MainWindowRoomHost(std::weak_ptr<MainWindow> window, LiveRoom &room);
    ~MainWindowRoomHost() override;

    // Makes the host of that window for the room and installs it there.
    static MainWindowRoomHost &Install(std::weak_ptr<MainWindow> window, LiveRoom &room);
    // The host a main window installed on the room; null for a room without one.
    static MainWindowRoomHost *Of(const LiveRoom &room);

    LobbyController *GetLobbyController() const;
    LiveRoomViewController *GetLiveRoomViewController() const;
    PushToTalkHandler *GetPushToTalkHandler() const { return pushToTalkHandler.get(); }
    std::shared_ptr<MainDeviceSettingsController> GetMainDeviceSettingsController() const
    {
        return deviceSettings.Get();
    }

    void AttachWindow() override;
    bool ShowLobby() override;
    void SetLobbyLoadingRoom() override;
    void RequestEnterFromLobby() override;
    void UnloadLobbyView() override;

    void LoadLiveRoomView() override;
    bool ShowLiveRoomView() override;
    void FollowVisibleThumbnails(const std::shared_ptr<StreamsOrderingHandler> &ordering) override;
    void UnloadLiveRoomView() override;
    bool IsGridThumbnailsLayout() const override;
    std::string GetActiveSpeaker() const override;
    std::string GetPrimaryStream() const override;
    void AddStreamToView(const std::shared_ptr<StreamItem> &stream) override;
    void RemoveStreamFromView(const std::string &id) override;
    void SetStreamLocked(const std::string &id, bool toggle) override;
    void ShowRecordingNotice(int status) override;
    void ToggleParticipantList() override;
    void SetParticipantListOpened(bool opened) override;
    void SetThumbnailsHidden(bool hidden, bool closed) override;
    void SetStreamFullScreen(const std::string &streamId, bool on) override;

    void ShowToast(RoomToastKind kind, const std::string &heading, const std::string &message) override;
    void ReportConnectionFailed(int roomKind, const std::string &reason) override;
    void ShowKickedFromRoom(const std::string &roomName) override;
    void ShowRoomSessionEnded() override;
    void AskControlPermission(const std::string &participantName, std::function<void(bool)> answer) override;
    void ShowSupportChat(const std::string &roomName, const std::string &roomHash) override;
    void SetWindowFullScreen(bool on) override;

    void CreatePushToTalkHandler() override;
    void SetPushToTalkStream(const std::shared_ptr<StreamItem> &stream) override;
    void SetPushToTalkKey(const std::string &keyText) override;
    void ReleasePushToTalkHandler() override;

    void ReplaceDeviceSettings(bool modalLayout,
                               std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings) override;
    void ReleaseDeviceSettings() override;
    void HandleDeviceSettingsPreviewFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) override;

    MainWindowRoomDialogs &GetDialogHost() override { return dialogs; }
    MainWindowRoomWindows &GetWindowHost() override { return sideWindows; }

private:
    std::shared_ptr<LiveRoom> SharedRoom() const;

    const std::weak_ptr<MainWindow> hostWindow;
    // The host's window once the room entered it.
    std::weak_ptr<MainWindow> window;
    LiveRoom &room;
    QPointer<LobbyController> lobbyController;
    QPointer<LiveRoomViewController> liveRoomViewController;
    std::unique_ptr<PushToTalkHandler> pushToTalkHandler;
    MainWindowDeviceSettings deviceSettings{room};
    // They follow the room, the window and the live-room view above.
    MainWindowRoomDialogs dialogs{room, window, liveRoomViewController, deviceSettings};
    MainWindowRoomWindows sideWindows{room, window, liveRoomViewController};
};
