#pragma once

#include "MainWindowRoomDialogs.h"
#include "MainWindowRoomWindows.h"
#include "room/RoomViewHost.h"

#include <QPointer>

#include <memory>
#include <mutex>
#include <string>

class AppIntegrationsModal;
class LiveRoom;
class LiveRoomViewController;
class LobbyController;
class MainDeviceSettingsController;
class MainWindow;
class PushToTalkHandler;
class ThumbnailsWindow;

// The main window's side of a live room: it holds the room's lobby and live-room views, its dialogs and
// windows, push-to-talk and the device settings, and shows them in the window's scene when the room
// asks. The window makes one for each room it makes; the room owns it. Without a window (tests), and
// until the room enters the window, the views stay away, as they do when the window is gone, while
// push-to-talk and the device settings are still kept.
//
// Its methods are the room's RoomViewHost interface, which is why it declares so many; the dialogs and
// the windows beside the main one are held by MainWindowRoomDialogs and MainWindowRoomWindows, and
// their methods here are forwards.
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
    std::shared_ptr<MainDeviceSettingsController> GetMainDeviceSettingsController() const;
    // The two app-integration windows, by type 0 or 1; the windows register themselves.
    AppIntegrationsModal *GetAppIntegrationsModal(int integrationType) const;
    void SetAppIntegrationsModal(AppIntegrationsModal *window, int type);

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
    void ReportConnectionFailed(int roomKind) override;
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

    // Dialogs (MainWindowRoomHostDialogs.cpp).
    void OpenDeckLinkStreamDialog() override;
    void OpenDeckLinkOutputDialog(const std::string &streamId) override;
    void OpenDeviceStreamDialog(int kind) override;
    void OpenTidelineStreamDialog() override;
    void OpenLodestarStreamDialog(int specialization) override;
    void OpenFileStreamDialog(bool url, bool flag, const std::string &firstText,
                              const std::string &secondText) override;
    void OpenNDIStreamDialog() override;
    void OpenWHIPIngestDialog() override;
    void OpenScreenShareDialog() override;
    void OpenStartRecordingDialog(bool legacy) override;
    bool OpenMainDeviceSettingsDialog() override;
    bool OpenAppleTVAttachDialog(const std::string &roomId) override;
    bool OpenAppleTVRequestDialog(const std::string &firstText, const std::string &secondText) override;
    void OpenRoomAccessPopup(const std::string &roomHash, const std::string &roomId, bool isPublic) override;
    void OpenRoomSettingsPopup(const std::string &roomId, const std::string &roomName, bool isPublic) override;
    void CloseDialog(RoomDialog dialog) override;
    bool IsDialogOpen(RoomDialog dialog) const override;

    // Windows (MainWindowRoomHostWindows.cpp).
    void CloseAppIntegrationsModals() override;
    void OpenAppIntegrationsModal(int state, int integrationType) override;
    void CloseAppIntegrationsModal(int integrationType) override;
    bool CreateThumbnailsWindow(int layout) override;
    void ShowThumbnailsWindow() override;
    void CloseThumbnailsWindow() override;
    void OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget) override;
    void CloseScreenshareOverlay(const std::string &streamId) override;
    void CloseAllScreenshareOverlays() override;
    void OpenStreamWindow(const std::shared_ptr<StreamItem> &stream) override;
    void CloseStreamWindow(const std::string &streamId) override;
    void DropStreamWindows() override;

private:
    std::shared_ptr<LiveRoom> SharedRoom() const;
    std::weak_ptr<LiveRoom> WeakRoom() const;

    const std::weak_ptr<MainWindow> hostWindow;
    // The host's window once the room entered it.
    std::weak_ptr<MainWindow> window;
    LiveRoom &room;
    QPointer<LobbyController> lobbyController;
    QPointer<LiveRoomViewController> liveRoomViewController;
    std::unique_ptr<PushToTalkHandler> pushToTalkHandler;
    // Replaced on the GUI thread while frame callbacks read it on the core's: guarded by its own lock.
    mutable std::mutex deviceSettingsMutex;
    std::shared_ptr<MainDeviceSettingsController> mainDeviceSettingsController;
    // They follow the room, the window and the live-room view above.
    MainWindowRoomDialogs dialogs{room, window, liveRoomViewController};
    std::shared_ptr<ThumbnailsWindow> thumbnailsWindow;
    MainWindowRoomWindows sideWindows{room, window};
};
