#pragma once

#include "components/VideoFrame/VideoFrameController.h"

#include <QMetaObject>
#include <QPointer>

#include <memory>
#include <string>

class DrawingsCanvasController;
class PlayBarController;
class RoomAccess;
class StreamItem;

// One stream's tile: its video, its name and the drawing canvas over the video. Bound to a stream
// item, whose pictures go straight from the delivering thread into the tile's video input.
Q_MOC_INCLUDE("room/RoomAccess.h")
Q_MOC_INCLUDE("room/StreamItem.h")

class StreamController : public VideoFrameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StreamItem *stream READ GetStreamItem NOTIFY StreamChanged)
    Q_PROPERTY(QString streamName READ GetStreamName NOTIFY StreamNameChanged)
    Q_PROPERTY(RoomAccess *roomAccess READ GetRoomAccess NOTIFY StreamChanged)
    Q_PROPERTY(bool isStreamOwned READ IsStreamOwned NOTIFY StreamChanged)

public:
    explicit StreamController(QQuickItem *parent = nullptr);
    ~StreamController() override;

    void AttachToWindow(VulkanWindow *window, bool priorityRender) override;
    void SetVideoScaleMode(int mode) override;
    bool IsPriorityRender() const override;
    RenderTarget GetRenderTarget() const override;

    void SetStream(const std::shared_ptr<StreamItem> &stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    StreamItem *GetStreamItem() const { return stream.get(); }
    std::string GetStreamId() const;
    QString GetStreamName() const;
    RoomAccess *GetRoomAccess() const;
    bool IsStreamOwned() const;
    PlayBarController *GetPlayBarController() const;

signals:
    void StreamChanged();
    void StreamNameChanged();

private:
    DrawingsCanvasController *FindDrawingsCanvas() const;

    std::shared_ptr<StreamItem> stream;
    QMetaObject::Connection frameConnection;
    QMetaObject::Connection nameConnection;
};
