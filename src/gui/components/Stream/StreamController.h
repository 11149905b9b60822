#pragma once

#include "StreamTileActions.h"
#include "StreamTileChildren.h"
#include "StreamTilePanels.h"
#include "StreamTileRemoteApp.h"
#include "StreamTileSight.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/RoomMode.h"

#include <Corvanta/StreamDirection.h>
#include <Corvanta/StreamType.h>

#include <QColor>
#include <QMetaObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class ConnectivityPanelController;
class DAMStreamMetadataController;
class DrawingsCanvasController;
class PlayBarController;
class QQmlEngine;
class RoomAccess;
class StreamInfoPanelController;
class StreamItem;
class ViewContext;
class WatermarkOverlayController;
namespace Corvanta {
class StreamIdentifier;
namespace Backend {
class RemoteApp;
}
class VideoFrameMetadataHandler;
struct VideoPresentationMetadata;
}

// Directions a tile may be dragged in its strip; the values of Qt Quick's drag axes.
enum class ThumbnailDragAxis : int { XAxis = 1, YAxis = 2, XAndYAxis = 3 };

// One stream's tile: the video surface of its stream, the mirror of the stream's state for the tile's
// views, and the actions those views offer on the stream. Pictures go straight from the delivering
// thread into the tile's video input.
//
// The properties with their change signals, the invokables and the native operations below are the
// fixed interface that the tile's documents, its owners and the panels are written against, which is
// why the class declares so many; each is a forward. The jobs behind them are small objects of their
// own: StreamTileRelay repeats the stream's change signals, StreamTileChildren binds the drawings,
// watermark and play bar of the document, StreamTileActions carries out what the views ask of the
// stream and its room, StreamTilePanels serves the pop-up panels, StreamTileRemoteApp follows who
// drives a shared application and DescribePresentation describes the picture.
Q_MOC_INCLUDE("room/RoomAccess.h")
Q_MOC_INCLUDE("components/ConnectivityPanel/ConnectivityPanelController.h")
Q_MOC_INCLUDE("components/StreamInfoPanel/StreamInfoPanelController.h")
Q_MOC_INCLUDE("components/DAMStreamMetadata/DAMStreamMetadataController.h")

class StreamController : public VideoFrameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString streamId READ GetStreamIdText NOTIFY StreamIdChanged)
    Q_PROPERTY(int streamType READ GetStreamTypeValue NOTIFY StreamTypeChanged)
    Q_PROPERTY(bool isContentStream READ IsContentStream NOTIFY StreamTypeChanged)
    Q_PROPERTY(int streamDirection READ GetStreamDirectionValue NOTIFY StreamDirectionChanged)
    Q_PROPERTY(QString name READ GetName NOTIFY NameChanged)
    Q_PROPERTY(bool isPublisher READ IsPublisher NOTIFY IsPublisherChanged)
    Q_PROPERTY(bool isLocalParticipant READ IsLocalParticipant NOTIFY IsLocalParticipantChanged)
    Q_PROPERTY(bool isActiveSpeaker READ IsActiveSpeaker NOTIFY IsActiveSpeakerChanged)
    Q_PROPERTY(bool hasConnectionIssues READ HasConnectionIssues NOTIFY HasConnectionIssuesChanged)
    Q_PROPERTY(bool hasVideoSource READ HasVideoSource NOTIFY HasVideoSourceChanged)
    Q_PROPERTY(bool videoCaptureEnabled READ IsVideoCaptureEnabled NOTIFY IsVideoCaptureEnabledChanged)
    Q_PROPERTY(bool videoRenderEnabled READ IsVideoRenderEnabled NOTIFY IsVideoRenderEnabledChanged)
    Q_PROPERTY(bool videoDisplayEnabled READ IsVideoDisplayEnabled WRITE SetVideoDisplayEnabled
                   NOTIFY IsVideoDisplayEnabledChanged)
    Q_PROPERTY(bool hasAudioSource READ HasAudioSource NOTIFY HasAudioSourceChanged)
    Q_PROPERTY(bool audioCaptureEnabled READ IsAudioCaptureEnabled NOTIFY IsAudioCaptureEnabledChanged)
    Q_PROPERTY(bool hasAudioPlaybackDevice READ HasAudioPlaybackDevice NOTIFY HasAudioPlaybackDeviceChanged)
    Q_PROPERTY(bool audioPlaybackEnabled READ IsAudioPlaybackEnabled WRITE SetAudioPlaybackEnabled
                   NOTIFY IsAudioPlaybackEnabledChanged)
    Q_PROPERTY(bool localSoundMixed READ IsLocalSoundMixed NOTIFY PlaybackVolumeChanged)
    Q_PROPERTY(float playbackVolume READ GetPlaybackVolume WRITE SetPlaybackVolume NOTIFY PlaybackVolumeChanged)
    Q_PROPERTY(float maxAudioPlaybackVolume READ GetMaxAudioPlaybackVolume NOTIFY MaxAudioPlaybackVolumeChanged)
    Q_PROPERTY(bool isVideoVisible READ IsVideoVisible WRITE SetVideoVisible NOTIFY IsVideoVisibleChanged)
    Q_PROPERTY(bool isStreamOwned READ IsStreamOwned NOTIFY IsStreamOwnedChanged)
    Q_PROPERTY(bool canStopStream READ CanStopStream NOTIFY CanStopStreamChanged)
    Q_PROPERTY(bool mouseOverStreams READ IsMouseOverStreams WRITE SetMouseOverStreams NOTIFY MouseOverStreamsChanged)
    Q_PROPERTY(bool isRemoteApp READ IsRemoteApp NOTIFY IsRemoteAppChanged)
    Q_PROPERTY(QStringList remoteControllers READ GetRemoteControllers NOTIFY RemoteControllersChanged)
    Q_PROPERTY(bool isDeckLinkOutputActive READ IsDeckLinkOutputActive NOTIFY IsDeckLinkOutputActiveChanged)
    Q_PROPERTY(QString userId READ GetUserId NOTIFY UserIdChanged)
    Q_PROPERTY(QString userNameInitials READ GetUserNameInitials NOTIFY UserNameInitialsChanged)
    Q_PROPERTY(QString roomId READ GetRoomId NOTIFY RoomIdChanged)
    Q_PROPERTY(int roomMode READ GetRoomModeValue CONSTANT)
    Q_PROPERTY(RoomAccess *roomAccess READ GetRoomAccess NOTIFY RoomAccessChanged)
    Q_PROPERTY(QQuickItem *parentWindow READ GetParentWindow CONSTANT)
    Q_PROPERTY(int dragAxis READ GetDragAxisValue WRITE SetDragAxisValue NOTIFY DragAxisChanged)
    Q_PROPERTY(bool isDragEnabled READ IsDragEnabled WRITE SetIsDragEnabled NOTIFY IsDragEnabledChanged)
    Q_PROPERTY(bool isDragging READ IsDragging WRITE SetIsDragging NOTIFY IsDraggingChanged)
    Q_PROPERTY(QColor backgroundColor READ GetBackgroundColor WRITE SetBackgroundColor NOTIFY BackgroundColorChanged)
    Q_PROPERTY(int borderWidth READ GetBorderWidth WRITE SetBorderWidth NOTIFY BorderWidthChanged)
    Q_PROPERTY(bool isDetached READ IsDetached WRITE SetIsDetached NOTIFY IsDetachedStateChanged)
    Q_PROPERTY(bool isPinned READ IsPinned WRITE SetPinned NOTIFY IsPinnedChanged)
    Q_PROPERTY(bool isPoppedOut READ IsPoppedOut WRITE SetPoppedOut NOTIFY IsPoppedOutChanged)
    Q_PROPERTY(bool enableDrawing READ IsDrawingEnabled WRITE SetEnableDrawing NOTIFY IsDrawingEnabledChanged)

public:
    explicit StreamController(QQuickItem *parent = nullptr);
    ~StreamController() override;

    // Loads one tile for the stream from the tile's document; null when the engine is gone or the
    // document does not load. `context` is that of the window the tile's views belong to.
    static StreamController *CreateView(std::weak_ptr<QQmlEngine> engine, std::shared_ptr<StreamItem> stream,
                                        QObject *parent, QQuickItem *parentItem, bool detached,
                                        std::weak_ptr<ViewContext> context = {});
    // The controllers of the tile's document read the window's context through the tile.
    void SetViewContext(std::weak_ptr<ViewContext> context) { viewContext = std::move(context); }
    const std::weak_ptr<ViewContext> &GetViewContext() const { return viewContext; }

    void AttachToWindow(VulkanWindow *window, bool priorityRender) override;
    void SetVideoScaleMode(int mode) override;
    // Also the room's primary stream, and every stream of a room without one.
    bool IsPriorityRender() const override;
    RenderTarget GetRenderTarget() const override;

    void SetStream(const std::shared_ptr<StreamItem> &stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    // The shared application the stream shows; empty without a stream or before the application connected.
    std::shared_ptr<Corvanta::Backend::RemoteApp> GetRemoteApp() const { return remoteApp.GetApp(); }
    std::optional<Corvanta::StreamIdentifier> GetStreamIdentifier() const;
    std::string GetStreamId() const;
    RateMeasurement GetVideoFrameRate() const;
    DrawingsCanvasController *GetDrawingsCanvasController();
    WatermarkOverlayController *GetWatermarkOverlayController();
    PlayBarController *GetPlayBarController() const;

    QString GetStreamIdText() const;
    Corvanta::StreamType GetStreamType() const;
    Corvanta::StreamDirection GetStreamDirection() const;
    bool IsContentStream() const;
    QString GetName() const;
    bool IsPublisher() const;
    bool IsLocalParticipant() const;
    bool IsActiveSpeaker() const;
    bool HasConnectionIssues() const;
    bool HasVideoSource() const;
    bool IsVideoCaptureEnabled() const;
    bool IsVideoRenderEnabled() const;
    bool IsVideoDisplayEnabled() const;
    void SetVideoDisplayEnabled(bool enabled);
    bool HasAudioSource() const;
    bool IsAudioCaptureEnabled() const;
    bool HasAudioPlaybackDevice() const;
    bool IsAudioPlaybackEnabled() const;
    void SetAudioPlaybackEnabled(bool enabled);
    bool IsLocalSoundMixed() const;
    float GetPlaybackVolume() const;
    void SetPlaybackVolume(float volume);
    float GetMaxAudioPlaybackVolume() const;
    bool IsVideoVisible() const;
    void SetVideoVisible(bool visible);
    bool IsStreamOwned() const;
    bool CanStopStream() const;
    bool IsMouseOverStreams() const;
    void SetMouseOverStreams(bool value);
    bool IsRemoteApp() const { return remoteApp.IsRemoteApp(); }
    QStringList GetRemoteControllers() const { return remoteApp.GetControllerNames(); }
    bool IsDeckLinkOutputActive() const;
    QString GetUserId() const;
    QString GetUserNameInitials() const;
    QString GetRoomId() const;
    RoomMode GetRoomMode() const;
    RoomAccess *GetRoomAccess() const;
    QQuickItem *GetParentWindow() const { return parentWindow; }
    ThumbnailDragAxis GetDragAxis() const { return dragAxis; }
    void SetDragAxis(ThumbnailDragAxis axis);
    bool IsDragEnabled() const { return dragEnabled; }
    void SetIsDragEnabled(bool value);
    bool IsDragging() const { return dragging; }
    void SetIsDragging(bool value);
    QColor GetBackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const QColor &color);
    int GetBorderWidth() const { return borderWidth; }
    void SetBorderWidth(int width);
    bool IsDetached() const { return detached; }
    void SetIsDetached(bool value);
    bool IsPinned() const;
    void SetPinned(bool pinned);
    bool IsPoppedOut() const;
    void SetPoppedOut(bool poppedOut);
    bool IsDrawingEnabled() const { return drawingEnabled; }
    void SetEnableDrawing(bool value);

    // Actions the tile's views offer.
    Q_INVOKABLE void startDeckLinkOutput() { actions.StartDeckLinkOutput(); }
    Q_INVOKABLE void stopDeckLinkOutput() { actions.StopDeckLinkOutput(); }
    Q_INVOKABLE void popoutStream(bool attach) { actions.SetPoppedOut(!attach); }
    Q_INVOKABLE void showAppleTvLoginModal() { actions.ShowAppleTVAttach(); }
    Q_INVOKABLE void removeFromRoom() { actions.RemoveFromRoom(); }
    Q_INVOKABLE void muteForAll() { actions.MuteForAll(); }
    Q_INVOKABLE void toggleLockedVideo() { actions.ToggleLockedVideo(); }
    Q_INVOKABLE void stopStream() { actions.StopStream(); }
    Q_INVOKABLE void togglePoppedOut() { SetPoppedOut(!IsPoppedOut()); }
    Q_INVOKABLE void initializeConnectivityPanel(ConnectivityPanelController *panel)
    {
        panels.InitializeConnectivityPanel(panel);
    }
    Q_INVOKABLE void initializeStreamInfoPanel(StreamInfoPanelController *panel)
    {
        panels.InitializeStreamInfoPanel(panel);
    }
    Q_INVOKABLE void resetStreamInfoPanel(StreamInfoPanelController *panel) { panels.ResetStreamInfoPanel(panel); }
    // Has the room's sidecar manager report the file records of library streams to the pop-up.
    Q_INVOKABLE void initializeDAMPanel(DAMStreamMetadataController *panel) { panels.InitializeDAMPanel(panel); }

    // The tile's source and what it shows of it, as the information panel compares them.
    Corvanta::VideoPresentationMetadata GetVideoFormatInfo() const;
    std::shared_ptr<Corvanta::VideoFrameMetadataHandler> GetMetadataHandler() const
    {
        return panels.GetMetadataHandler();
    }

signals:
    void StreamIdChanged();
    void StreamTypeChanged();
    void StreamDirectionChanged();
    void NameChanged();
    void IsPublisherChanged();
    void IsLocalParticipantChanged();
    void IsActiveSpeakerChanged();
    void HasConnectionIssuesChanged();
    void HasVideoSourceChanged();
    void IsVideoCaptureEnabledChanged();
    void IsVideoRenderEnabledChanged();
    void IsVideoDisplayEnabledChanged();
    void HasAudioSourceChanged();
    void IsAudioCaptureEnabledChanged();
    void HasAudioPlaybackDeviceChanged();
    void IsAudioPlaybackEnabledChanged();
    void PlaybackVolumeChanged();
    void MaxAudioPlaybackVolumeChanged();
    void IsVideoVisibleChanged();
    void IsStreamOwnedChanged();
    void CanStopStreamChanged();
    void MouseOverStreamsChanged();
    void IsRemoteAppChanged();
    void RemoteControllersChanged();
    void IsDeckLinkOutputActiveChanged();
    void UserIdChanged();
    void UserNameInitialsChanged();
    void RoomIdChanged();
    void RoomAccessChanged();
    void DragAxisChanged();
    void IsDragEnabledChanged();
    void IsDraggingChanged();
    void BackgroundColorChanged();
    void BorderWidthChanged();
    void IsDetachedStateChanged();
    void IsPinnedChanged();
    void IsPoppedOutChanged();
    void IsDrawingEnabledChanged();
    void dragEnteredItem(QString itemId, QString draggingId);
    void dragExitedItem(QString itemId, QString draggingId);

public slots:
    void componentComplete() override;
    void OnVideoStateChanged();
    // Follows who controls the stream's shared application, waiting for the application to connect.
    void SubscribeToRemoteAppStateChange() { remoteApp.Follow(*this); }

private:
    void ConnectStream();
    int GetStreamTypeValue() const { return static_cast<int>(GetStreamType()); }
    int GetStreamDirectionValue() const { return static_cast<int>(GetStreamDirection()); }
    int GetRoomModeValue() const { return static_cast<int>(GetRoomMode()); }
    int GetDragAxisValue() const { return static_cast<int>(dragAxis); }
    void SetDragAxisValue(int value) { SetDragAxis(static_cast<ThumbnailDragAxis>(value)); }

    std::shared_ptr<StreamItem> stream;
    std::weak_ptr<ViewContext> viewContext;
    // The collaborators follow the stream member above.
    StreamTileActions actions{stream, viewContext};
    StreamTilePanels panels{stream};
    StreamTileRemoteApp remoteApp{stream};
    StreamTileChildren children{*this};
    // Tells the stream whether this tile shows it.
    StreamTileSight sight{*this};
    QQuickItem *parentWindow = nullptr;
    QMetaObject::Connection roomHoverConnection;
    QMetaObject::Connection primaryStreamConnection;
    ThumbnailDragAxis dragAxis = ThumbnailDragAxis::XAndYAxis;
    bool dragEnabled = false;
    bool dragging = false;
    QColor backgroundColor = Qt::transparent;
    int borderWidth = 0;
    bool detached = false;
    bool drawingEnabled = false;
};
