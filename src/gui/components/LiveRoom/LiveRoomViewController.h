#pragma once

#include "components/MainViewerLayout/MainViewerLayoutType.h"

#include <Corvanta/VideoFrameMetadataManager.h>

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>
#include <vector>

class ActiveSpeakerWrapperController;
class ChatSidePanelController;
class DAMSidePanelController;
class DrawSidePanelController;
class DrawingsCanvasController;
class LiveRoom;
class MainViewerLayoutController;
class ViewContext;
class ParticipantListController;
class PlayBarController;
class StreamItem;
class ThumbnailsController;
class ToolBarController;
class TopMenuController;
class WaitingParticipantListController;
class WatermarkOverlayController;

// The root item of the live room's views. It draws nothing itself: once its document is complete it
// finds the child controllers by name, hands them the window and the room, and connects them to each
// other, to the room and to itself; afterwards the room reaches the view's parts through it. While
// a view exists the display is kept awake.
class LiveRoomViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roomName READ GetRoomName CONSTANT)

public:
    explicit LiveRoomViewController(QQuickItem *parent = nullptr);
    ~LiveRoomViewController() override;

    // Loads the view for the window's room into the window's scene; null when the window, its engine
    // or its room is gone, or when the document does not load.
    static LiveRoomViewController *CreateView(std::weak_ptr<ViewContext> window);

    QString GetRoomName() const;
    bool IsInitialized() const { return isInitialized; }

    void OnStreamAdded(const std::shared_ptr<StreamItem> &stream);
    void OnStreamRemoved(const std::string &id);
    void ShowRecordingNotice(int status);
    std::string GetActiveSpeaker() const;
    std::string GetPrimaryStream() const;
    MainViewerLayout GetMainViewerLayout() const;
    void SetMainViewerLayout(MainViewerLayout layout, const std::string &streamId);
    void SetStreamLocked(const std::string &id, bool toggle);
    ThumbnailsController *GetThumbnailsController() const;
    void SetThumbnailsHidden(bool hidden);
    void SetThumbnailsClosed(bool closed);
    void SetPlayBarFullScreen(bool fullScreen);
    void SetUnreadChatMessages(bool unread);
    void ToggleParticipantList();
    void SetParticipantListOpened(bool opened);

    bool event(QEvent *event) override;

signals:
    void visibleThumbnailsCountChanged(int visibleThumbnails);

public slots:
    void OnEnterTransitionStarted();
    void OnEnterTransitionEnded();
    void OnActiveSpeakerLayoutChanged(bool isActiveSpeakerLayout);
    void OnActiveSpeakerChanged(std::string activeSpeaker, std::string previousActiveSpeaker);
    void OnPrimaryStreamChanged(std::string primaryStreamID, std::string previousPrimaryStreamID);
    void OnMetadataUpdateRequested(std::vector<Corvanta::VideoFrameMetadataManager::Registration> handlers);
    void componentComplete() override;

private:
    // The steps of completion that need the window and the room; false when a required child is missing.
    bool BindChildren(const std::shared_ptr<ViewContext> &window, const std::shared_ptr<LiveRoom> &room);
    void BindPanels(const std::shared_ptr<ViewContext> &window, const std::shared_ptr<LiveRoom> &room);
    bool HasRequiredChildren(bool streamOnly, bool damRequired) const;
    void ConnectChildren(const std::shared_ptr<LiveRoom> &room);
    void ApplyInitialLayout(const LiveRoom &room);
    void HandlePlayBarFullScreen(bool on);

    std::weak_ptr<ViewContext> window;
    std::weak_ptr<LiveRoom> room;
    QPointer<MainViewerLayoutController> mainViewerLayoutController;
    QPointer<ThumbnailsController> thumbnailsController;
    QPointer<ActiveSpeakerWrapperController> activeSpeakerWrapper;
    QPointer<WatermarkOverlayController> watermarkOverlayController;
    QPointer<DrawingsCanvasController> activeSpeakerDrawingsCanvas;
    QPointer<PlayBarController> playBarController;
    QPointer<TopMenuController> topMenuController;
    QPointer<ToolBarController> toolBarController;
    QPointer<ParticipantListController> participantListController;
    QPointer<WaitingParticipantListController> waitingParticipantNotifications;
    QPointer<DrawSidePanelController> drawSidePanelController;
    QPointer<ChatSidePanelController> chatSidePanelController;
    QPointer<DAMSidePanelController> damSidePanelController;
    QPointer<QQuickItem> recordingWarningPopup;
    QPointer<QObject> enterTransition;
    bool isInitialized = false;
};
