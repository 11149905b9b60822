/*
 * Declares the object that QML binds to for the tool bar and lays out how its parts depend on each
 * other. After construction it is handed the window, the room, the layout controller and the
 * stream through setters; until then the getters answer from defaults. Room and window are held
 * weakly and looked up when needed, so either may disappear while this object lives. The helper
 * objects report changes by callback or signal, and the controller turns those into the NOTIFY
 * signals that make the bars read a property again.
 */
#pragma once

#include "RemoteWebAppShare.h"
#include "ToolBarCaptures.h"
#include "ToolBarIntegrations.h"
#include "components/MainViewerLayout/MainViewerLayoutType.h"
#include "room/MainDeviceStateController.h"
#include "room/RoomAccess.h"
#include "room/RoomMode.h"
#include "room/StreamItem.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class LiveRoom;
class MainViewerLayoutController;
class ViewContext;

// The native side of the live room's tool bar and of the stream-only button bar: what they show is
// read from the room, the main window and the layout controller when asked, and their commands go to
// the room. It keeps only the unread-chat count and the thumbnail strip's state.
//
// The properties with their change signals and the invokables below are the fixed interface that the
// bars' documents are written against, which is why the class declares so many; most are a forward
// or a single room call. The jobs with state of their own are small objects: ToolBarCaptures holds
// the capture flags of the 30 ms poll, ToolBarIntegrations the detected editing applications and their
// windows, RemoteWebAppShare the App Share starts, and AssetLibraryLinks checks pasted links.
class ToolBarController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RoomAccess *roomAccess READ GetRoomAccess NOTIFY RoomAccessChanged)
    Q_PROPERTY(bool isRoomLocked READ IsRoomLocked WRITE SetRoomLocked NOTIFY IsRoomLockedChanged)
    Q_PROPERTY(int roomMode READ GetRoomMode NOTIFY RoomModeChanged)
    Q_PROPERTY(int selectedLayout READ GetSelectedLayout WRITE SetSelectedLayout NOTIFY SelectedLayoutChanged)
    Q_PROPERTY(int unreadChatMessages READ GetUnreadChatMessages WRITE SetUnreadChatMessages
                   NOTIFY UnreadChatMessagesChanged)
    Q_PROPERTY(StreamItem *stream READ GetStreamObject NOTIFY StreamChanged)
    Q_PROPERTY(MainDeviceStateController *mainDeviceStateController READ GetMainDeviceStateController
                   NOTIFY MainDeviceStateControllerChanged)
    Q_PROPERTY(bool isAdminMenuAvailable READ IsAdminMenuAvailable NOTIFY RoomAccessChanged)
    Q_PROPERTY(bool isCapturingScreenShare READ IsCapturingScreenShare NOTIFY IsCapturingScreenShareChanged)
    Q_PROPERTY(bool isCapturingDevice READ IsCapturingDevice NOTIFY IsCapturingDeviceChanged)
    Q_PROPERTY(bool isCapturingFile READ IsCapturingFile NOTIFY IsCapturingFileChanged)
    Q_PROPERTY(bool isCapturingNDI READ IsCapturingNDI NOTIFY IsCapturingNDIChanged)
    Q_PROPERTY(bool isCapturingDeckLink READ IsCapturingDeckLink NOTIFY IsCapturingDeckLinkChanged)
    Q_PROPERTY(bool isCapturingURL READ IsCapturingURL NOTIFY IsCapturingURLChanged)
    Q_PROPERTY(bool isCapturingElgato READ IsCapturingElgato NOTIFY IsCapturingElgatoChanged)
    Q_PROPERTY(bool isCapturingStream READ IsCapturingStream NOTIFY IsCapturingStreamChanged)
    Q_PROPERTY(bool canStartRemoteApp READ CanStartRemoteApp NOTIFY CanStartRemoteAppChanged)
    Q_PROPERTY(bool isCapturingBox READ IsCapturingBox NOTIFY IsCapturingBoxChanged)
    Q_PROPERTY(bool isCapturingFrameIO READ IsCapturingFrameIO NOTIFY IsCapturingFrameIOChanged)
    Q_PROPERTY(bool isCapturingLodestar READ IsCapturingLodestar NOTIFY IsCapturingLodestarChanged)
    Q_PROPERTY(bool lodestarEnabled READ IsLodestarEnabled CONSTANT)
    Q_PROPERTY(bool elgatoEnabled READ IsElgatoEnabled CONSTANT)
    Q_PROPERTY(bool daVinciResolveEnabled READ IsDaVinciResolveEnabled NOTIFY IsDaVinciResolveEnabledChanged)
    Q_PROPERTY(bool autodeskFlameEnabled READ IsAutodeskFlameEnabled NOTIFY IsAutodeskFlameEnabledChanged)
    Q_PROPERTY(bool isFullScreen READ IsFullScreen WRITE SetFullScreen NOTIFY FullScreenChanged)
    Q_PROPERTY(bool isActiveSpeakerLayout READ IsActiveSpeakerLayout NOTIFY IsActiveSpeakerLayoutChanged)
    Q_PROPERTY(int maxThumbnailsCount READ GetMaxThumbnailsCount WRITE SetMaxThumbnailsCount
                   NOTIFY maxThumbnailsCountChanged)
    Q_PROPERTY(bool isThumbnailsClosed READ IsThumbnailsClosed WRITE SetIsThumbnailsClosed
                   NOTIFY IsThumbnailsClosedChanged)
    Q_PROPERTY(bool isThumbnailsHidden READ IsThumbnailsHidden WRITE SetIsThumbnailsHidden
                   NOTIFY IsThumbnailsHiddenChanged)
    Q_PROPERTY(bool isFrameFeatureEnabled READ IsFrameFeatureEnabled CONSTANT)
    Q_PROPERTY(int participantsWaitingCount READ GetParticipantsWaitingCount NOTIFY WaitingParticipantListChanged)

public:
    // At 30 ms a tick comes about 33 times a second, and each one with a live room asks it about
    // ten stream sources, some 330 queries a second. The queries have to stay cheap, and a shorter
    // interval raises that load in proportion.
    static constexpr int PollIntervalMs = 30;

    explicit ToolBarController(QObject *parent = nullptr);
    ~ToolBarController() override;

    // Replacing the pointer is enough for the App Share helper too, since it refers to this
    // object's window member rather than a copy.
    void SetMainWindow(std::weak_ptr<ViewContext> window);
    void SetStreamRoom(std::weak_ptr<LiveRoom> room);
    // The controller is not owned; null is accepted and brings the getters back to their defaults.
    void SetMainViewerLayoutController(MainViewerLayoutController *controller);
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    // A non-zero value adds to the count; 0 clears it.
    void SetUnreadChatMessages(int n);
    int GetUnreadChatMessages() const { return unreadChatMessages; }
    bool IsThumbnailsClosed() const { return thumbnailsClosed; }
    void SetIsThumbnailsClosed(bool value);
    bool IsThumbnailsHidden() const { return thumbnailsHidden; }
    void SetIsThumbnailsHidden(bool value);

    // Null without a room, so documents have to expect an absent object.
    RoomAccess *GetRoomAccess() const;
    bool IsRoomLocked() const;
    void SetRoomLocked(bool locked);
    int GetRoomMode() const;
    int GetSelectedLayout() const;
    // Besides choosing the layout, any choice but ActiveSpeaker also has the room attach its
    // thumbnails again.
    void SetSelectedLayout(int layout);
    // The pointer is good as long as somebody holds the item; this object does so until SetStream
    // replaces it.
    StreamItem *GetStreamObject() const { return stream.get(); }
    MainDeviceStateController *GetMainDeviceStateController() const;
    bool IsAdminMenuAvailable() const;
    // The capture getters return what the last poll stored and never query the room, so they may
    // lag behind it by about one interval.
    bool IsCapturingScreenShare() const { return captures.IsCapturing(CaptureKind::ScreenShare); }
    bool IsCapturingDevice() const { return captures.IsCapturing(CaptureKind::Device); }
    bool IsCapturingFile() const { return captures.IsCapturing(CaptureKind::File); }
    bool IsCapturingNDI() const { return captures.IsCapturing(CaptureKind::NDI); }
    bool IsCapturingDeckLink() const { return captures.IsCapturing(CaptureKind::DeckLink); }
    bool IsCapturingURL() const { return captures.IsCapturing(CaptureKind::URL); }
    bool IsCapturingElgato() const { return captures.IsCapturing(CaptureKind::Elgato); }
    // True while at least one of the ten sources was captured at the last poll; one stream
    // stopping leaves it true if another runs on.
    bool IsCapturingStream() const { return captures.IsCapturing(CaptureKind::Any); }
    // False from the moment the browser is requested, after the limit check, until the answer
    // comes or the sidecars are stopped.
    bool CanStartRemoteApp() const { return appShare.CanStart(); }
    bool IsCapturingBox() const { return captures.IsCapturing(CaptureKind::Box); }
    bool IsCapturingFrameIO() const { return captures.IsCapturing(CaptureKind::FrameIO); }
    bool IsCapturingLodestar() const { return captures.IsCapturing(CaptureKind::Lodestar); }
    // Declared CONSTANT, so bindings do not expect a change; an answer that could vary at run time
    // would need a NOTIFY signal.
    bool IsLodestarEnabled() const { return true; }
    bool IsElgatoEnabled() const { return true; }
    // 0 and 1 are the same type numbers that DetectionChanged and OnIsIntegrationEnabledChanged
    // carry, so the three have to be changed together.
    bool IsDaVinciResolveEnabled() const { return integrations.IsDetected(0); }
    bool IsAutodeskFlameEnabled() const { return integrations.IsDetected(1); }
    bool IsFullScreen() const;
    void SetFullScreen(bool on);
    bool IsActiveSpeakerLayout() const;
    int GetMaxThumbnailsCount() const;
    void SetMaxThumbnailsCount(int count);
    bool IsFrameFeatureEnabled() const { return false; }
    int GetParticipantsWaitingCount() const;

    // The listener this controller registered with the app-integrations process monitor.
    std::shared_ptr<AppIntegrationsProcessMonitorListener> GetIntegrationListener() const
    {
        return integrations.GetListener();
    }

    // Records the departure, forgets the saved room and closes its thumbnails window before the
    // dashboard is loaded.
    Q_INVOKABLE void exitRoom();
    Q_INVOKABLE void endSession();
    Q_INVOKABLE void showTidelineStreamSettingsModal();
    Q_INVOKABLE void stopTidelineStream();
    Q_INVOKABLE void showWHIPIngestModal();
    Q_INVOKABLE void showScreenShareModal();
    Q_INVOKABLE void stopScreenShare();
    Q_INVOKABLE void showDeviceStreamModal();
    Q_INVOKABLE void stopDeviceStream();
    Q_INVOKABLE void showFileStreamModal();
    Q_INVOKABLE void stopFileStream();
    Q_INVOKABLE void showURLStreamModal();
    Q_INVOKABLE void stopURLStream();
    Q_INVOKABLE void showDeckLinkStreamModal();
    Q_INVOKABLE void stopDeckLinkStream();
    Q_INVOKABLE void showNDIStreamModal();
    Q_INVOKABLE void stopNDIStream();
    Q_INVOKABLE void showElgatoStreamModal();
    Q_INVOKABLE void stopElgatoStream();
    Q_INVOKABLE void startDAMStream(const QString &streamID);
    Q_INVOKABLE void stopDAMStream();
    Q_INVOKABLE void showLodestarStreamModal(int specialization);
    // An empty title is replaced by the page's host as the application title and by "App Share" in
    // the stream's name.
    Q_INVOKABLE void startRemoteWebApp(const QString &title, const QString &url) { appShare.Start(title, url); }
    Q_INVOKABLE bool isFrameIOReviewLinkValid(const QString &url) const;
    Q_INVOKABLE bool isBoxHubsLinkValid(const QString &url) const;
    Q_INVOKABLE void stopSidecars() { appShare.StopSidecars(); }
    Q_INVOKABLE void muteAll();
    Q_INVOKABLE void showRoomAccess();
    Q_INVOKABLE void showRoomSettings();
    Q_INVOKABLE void showParticipantList(bool enable);
    Q_INVOKABLE void hideThumbnails(bool hide);
    Q_INVOKABLE void detachThumbnails();
    Q_INVOKABLE void attachThumbnails();

public slots:
    // A change of detection arrives here through the two enabled signals, which SetStreamRoom
    // connects; without that step the flags change but nothing is shown.
    void OnIsIntegrationEnabledChanged(int integrationType);

signals:
    void RoomAccessChanged();
    void IsRoomLockedChanged();
    void IsRecordingChanged();
    void UnreadChatMessagesChanged();
    void StreamChanged();
    // The capture signals are emitted from a table ordered like CaptureKind. A new kind needs its
    // enumerator before Any, a source row, a signal here and a table entry at the matching
    // position.
    void IsCapturingStreamChanged();
    void IsCapturingScreenShareChanged();
    void IsCapturingDeviceChanged();
    void IsCapturingFileChanged();
    void IsCapturingNDIChanged();
    void IsCapturingDeckLinkChanged();
    void IsCapturingURLChanged();
    void IsCapturingElgatoChanged();
    void IsCapturingBoxChanged();
    void IsCapturingFrameIOChanged();
    void IsCapturingLodestarChanged();
    void IsDaVinciResolveEnabledChanged();
    void IsAutodeskFlameEnabledChanged();
    void CanStartRemoteAppChanged();
    void IsThumbnailsClosedChanged();
    void IsThumbnailsHiddenChanged();
    void FullScreenChanged();
    void IsActiveSpeakerLayoutChanged();
    void SelectedLayoutChanged(int layout);
    void maxThumbnailsCountChanged(int maxThumbnailsCount);
    void WaitingParticipantListChanged();
    void RoomModeChanged();
    void MainDeviceStateControllerChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // Runs the call on the bound room; nothing once the room is gone.
    template<typename Call>
    void WithRoom(Call call) const
    {
        // The lock is held for the length of the call, so the room cannot be destroyed while it
        // runs; the call must not keep the reference beyond that.
        if (const auto locked = room.lock())
            call(*locked);
    }

    // room and window have to stay ahead of integrations and appShare: members are built in
    // declaration order, and the helpers receive them in their initializers. RemoteWebAppShare
    // keeps references, so it sees every later assignment, and it is destroyed before the members
    // it refers to.
    std::weak_ptr<LiveRoom> room;
    std::weak_ptr<ViewContext> window;
    QPointer<MainViewerLayoutController> layoutController;
    ToolBarCaptures captures;
    ToolBarIntegrations integrations{room};
    RemoteWebAppShare appShare{room, window};
    // These two only record and announce state for the bars; the commands hideThumbnails,
    // detachThumbnails and attachThumbnails act on the room's windows and leave them as they are.
    bool thumbnailsClosed = false;
    bool thumbnailsHidden = false;
    int unreadChatMessages = 0;
    // Held strongly, unlike the room and the window: the item stays alive while the bar shows it.
    std::shared_ptr<StreamItem> stream;
    int timerId = -1;
};
