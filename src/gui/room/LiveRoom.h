#pragma once

#include "RoomOptions.h"
#include "StreamRoom.h"

#include "LiveRoomWindowTypes.h"

#include <Corvanta/RoomConnectionParameters.h>

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class AppIntegrationsModal;
class LiveRoomViewController;
class LobbyController;
class MainDeviceSettingsController;
class MainDeviceStateController;
class MainWindow;
class PushToTalkHandler;
class QQuickItem;
class SourcePreview;
namespace Corvanta {
class ScreenCapturePreview;
enum class RecordingStatus : int32_t;
enum class DAMIntegrationType : int32_t;
}

// The interactive room object: the main window makes one per stay in a room and holds it through a
// shared pointer, which the frame callbacks and the posted core notifications rely on (they hold the
// room weakly). Around what the room does without a user interface it keeps the lobby and live-room
// views, the local device controllers and push-to-talk, the routing of decoded frames to previews,
// the admission of new streams and the reactions to room events. Everything but the frame and audio
// callbacks runs on the room's (GUI) thread; core notifications are posted there.
class LiveRoom : public StreamRoom {
    Q_OBJECT
public:
    LiveRoom();
    ~LiveRoom() override;

    // Entering and leaving the views.
    void EnterLobby(std::weak_ptr<MainWindow> window, bool enterWhenReady,
                    std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings);
    bool EnterLiveRoom(std::weak_ptr<MainWindow> window);
    void UnloadLobbyView();
    void UnloadLiveRoomView();
    void EndSession();
    void CompleteInit() override;
    void LeaveRoom() override;
    // The main window's name for LeaveRoom.
    void Cleanup() { LeaveRoom(); }

    std::shared_ptr<MainDeviceStateController> GetMainDeviceStateController() const;
    // The library only counts for streams of library files.
    bool IsStreamTypeBeingCaptured(Corvanta::StreamType type, Corvanta::DAMIntegrationType damIntegrationType) const;
    std::shared_ptr<MainDeviceSettingsController> GetMainDeviceSettingsController() const;
    LobbyController *GetLobbyController() const;
    LiveRoomViewController *GetLiveRoomViewController() const;
    AppIntegrationsModal *GetAppIntegrationsModal(int integrationType) const;
    int GetRecordingStatus() const;
    bool IsMainDeviceSettingsOpened() const;
    bool IsMouseOverStreams() const { return mouseOverStreams; }
    std::string GetActiveSpeaker() const override;
    std::string GetPrimaryStream() const override;
    PushToTalkHandler *GetPushToTalkHandler() const { return pushToTalkHandler.get(); }

    // Where decoded frames go: previews of the open dialogs first, then the room's stream items.
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &id) override;
    Corvanta::AudioLevelsCallback GetAudioLevelsCallback(const std::string &id) override;
    // A handle for UnregisterSourcePreview; -1 for a null preview.
    int RegisterSourcePreview(SourcePreview *preview);
    void UnregisterSourcePreview(int handle);
    // Whether a capture device is being previewed.
    bool GetSourcePreview(int deviceId) const;
    std::shared_ptr<Corvanta::ScreenCapturePreview> GetScreenCapturePreview() const;
    void HandleSourcePreviewFrame(const std::string &id, const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);
    void HandleScreenCapturePreviewFrame(const std::string &id,
                                         const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

    // Admission of new streams.
    void AddStream(const std::shared_ptr<StreamItem> &stream) override;

    // The core's room notifications (any thread; handled on the room's thread).
    void RoomConnected() override;
    void RoomConnectionFailed() override;
    void StreamRemoved(const std::string &id, int value) override;
    void StreamConnectionIssuesChanged(const std::string &id, bool hasIssues) override;
    void KickedFromRoom() override;
    void MutedByAdmin() override;
    void RequestControlPermission(const std::string &remoteAppId, const std::string &userId) override;
    void LockStream(const std::string &id, bool toggle) override;
    void OnRoomEndSessionAccepted(const std::vector<std::string> &remainingUserIds);
    void OnAppleTVLoginApproved(const std::string &code, bool approved);
    void ShowRecordingNotice(int status);

    // The device-settings dialog of the live room.
    void ShowMainDeviceSettingsModal();

    // Dialogs, windows and local capture
    // Stream dialogs: each kind is held at most once; opening a held kind closes the earlier dialog.
    void ShowDeckLinkStreamModal();
    void CloseDeckLinkStreamModal();
    void ShowDeckLinkOutputModal(const std::string &streamId);
    void CloseDeckLinkOutputModal();
    // Kind 0 a camera or capture device, 1 an Elgato device.
    void ShowDeviceStreamModal(int kind);
    void CloseDeviceStreamModal();
    void ShowTidelineStreamSettingsModal();
    void CloseTidelineStreamSettingsModal();
    void ShowLodestarStreamModal(int specialization);
    void CloseLodestarStreamModal();
    // The flag and the two texts go to the dialog unchanged.
    void ShowFileStreamModal(Corvanta::StreamType type, bool flag, const std::string &firstText,
                             const std::string &secondText);
    void CloseFileStreamModal();
    void ShowNDIStreamModal();
    void CloseNDIStreamModal();
    void ShowWHIPIngestModal();
    void CloseWHIPIngestModal();
    void ShowScreenShareModal();
    void CloseScreenShareModal();
    void ShowStartRecordingModal();
    void CloseStartRecordingModal();
    void CloseMainDeviceSettingsModal();
    void ShowAppleTVAttachModal();
    void ShowAppleTVRequestModal(const std::string &firstText, const std::string &secondText);
    // Closes only the dialog of that kind unless forced.
    void CloseAppleTVModal(AppleTVModal kind, bool force);
    // The two room pop-ups are never opened twice.
    void ShowRoomAccessPopup();
    void CloseRoomAccessPopup();
    void ShowRoomSettingsPopup();
    void CloseRoomSettingsPopup();
    void ShowSupportChat();

    // Windows of the room.
    void SetAppIntegrationsModal(AppIntegrationsModal *window, int type);
    void CloseAppIntegrationsModals();
    // The layout is Horizontal 0, Vertical 1 or Grid 2.
    void DetachThumbnails(int layout);
    void AttachThumbnails();
    void CloseThumbnailsWindow();
    void SetThumbnailsHidden(bool hidden, bool closed);
    void SetFullScreen(const std::string &streamId, bool on);
    void OpenScreenshareOverlay(const std::string &streamId, const Corvanta::ScreenshareSettings &settings);
    void CloseScreenshareOverlay(const std::string &streamId);
    void CloseAllScreenshareOverlays();
    void ClosePoppedOutStreamWindow(const std::string &streamId);
    void ClearSourcePreviews();

    // The local user's media, recording and the saved room. The flag goes to the stream item unchanged.
    bool IsLocalVideoCaptureEnabled(bool flag) const;
    bool IsLocalAudioCaptureEnabled(bool flag) const;
    bool IsLocalAudioPlaybackEnabled(bool flag) const;
    void SetLocalVideoCaptureEnabled(bool enabled);
    void SetLocalAudioCaptureEnabled(bool enabled);
    void SetLocalAudioPlaybackEnabled(bool enabled);
    void StartRecording(const Corvanta::RecordingSettingsEntity &settings);
    void StopRecording();
    void StopAllStreamsOfType(Corvanta::StreamType type);
    void TrackStreamDialogOpened(Corvanta::StreamType type);
    void ToggleParticipantList();
    void SetParticipantListOpened(bool opened);
    void SetMouseOverStreams(bool value);
    void ClearSavedRoom();

signals:
    void MainDeviceSettingsOpenedChanged();
    void RecordingStatusChanged();
    void MouseOverStreamsChanged();

protected:
    void OnStreamAdded(const std::shared_ptr<StreamItem> &stream) override;
    void OnStreamRemoving(const std::string &id, int value) override;
    void OnStreamRemoved(const std::string &id) override;
    void OnStreamVideoCaptureEnabledChanged(const std::string &id) override;
    void OnStreamAudioCaptureEnabledChanged(const std::string &id) override;
    void OnStreamPublisherChanged(const std::string &id) override;

private:
    std::shared_ptr<LiveRoom> SharedFromThis();
    std::weak_ptr<LiveRoom> WeakFromThis();
    void ShowToast(int type, const std::string &heading, const std::string &message);
    void HandleRoomConnected();
    void HandleStreamRemoved(const std::string &id, int value);
    void HandleStreamConnectionIssues(const std::string &id, bool hasIssues);
    void HandleControlPermissionRequest(const std::string &userId);
    void OnRecordingStatusChanged(Corvanta::RecordingStatus status);
    void OnRoomSessionEnded();
    // The device-settings controller as it is at this moment, safe against its replacement.
    std::shared_ptr<MainDeviceSettingsController> CurrentDeviceSettingsController() const;

    std::weak_ptr<MainWindow> mainWindow;
    bool localVideoCaptureEnabled = true;
    bool localAudioCaptureEnabled = true;
    bool localAudioPlaybackEnabled = true;
    QPointer<LobbyController> lobbyController;
    QPointer<LiveRoomViewController> liveRoomViewController;
    std::shared_ptr<MainDeviceStateController> mainDeviceStateController;
    // Replaced on the GUI thread while frame callbacks read it on the core's: guarded by its own lock.
    mutable std::mutex deviceSettingsMutex;
    std::shared_ptr<MainDeviceSettingsController> mainDeviceSettingsController;
    mutable std::mutex previewMutex;
    std::vector<QPointer<SourcePreview>> sourcePreviews;
    std::shared_ptr<Corvanta::ScreenCapturePreview> screenCapturePreview;
    bool mouseOverStreams = false;
    QPointer<QQuickItem> mainDeviceSettingsModal;
    QPointer<AppIntegrationsModal> appIntegrationsModals[2];
    std::unique_ptr<PushToTalkHandler> pushToTalkHandler;
    // Made again by each entry into the live room, so that a second entry does not double it.
    QMetaObject::Connection activeSpeakerConnection;

    // Dialogs, windows and local capture
    void OnStreamPoppedOutChanged(const std::string &id) override;
    // Opens a dialog the common way: closes the held one, records the stream type when there is one
    // (even without a main window), opens the new one and keeps what the opener returns.
    void ReplaceDialog(DialogItemPointer &member, void (LiveRoom::*close)(),
                       std::optional<Corvanta::StreamType> trackedType,
                       const std::function<QQuickItem *(const std::shared_ptr<MainWindow> &, QQuickItem *)> &open);
    QQuickItem *GetDialogParent() const;
    void CloseAllDialogs();

    std::shared_ptr<ThumbnailsWindow> thumbnailsWindow;
    std::unordered_map<std::string, std::shared_ptr<StreamWindow>> poppedOutStreamWindows;
    std::map<std::string, std::shared_ptr<ScreenshareOverlayView>> screenshareOverlays;
    DialogItemPointer roomAccessPopup;
    DialogItemPointer roomSettingsPopup;
    DialogItemPointer appleTVModal;
    AppleTVModal appleTVModalKind = AppleTVModal::Attach;
    DialogItemPointer deckLinkOutputModal;
    DialogItemPointer tidelineStreamSettingsModal;
    DialogItemPointer whipIngestModal;
    DialogItemPointer deckLinkStreamModal;
    DialogItemPointer deviceStreamModal;
    DialogItemPointer lodestarStreamModal;
    DialogItemPointer fileStreamModal;
    DialogItemPointer ndiStreamModal;
    DialogItemPointer screenShareModal;
    DialogItemPointer startRecordingModal;
};
