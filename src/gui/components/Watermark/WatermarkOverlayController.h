#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ForensicWatermarkController;
class StreamItem;
class StreamRoom;
class WatermarkController;

// The watermarks laid over one view of a stream, mapped onto the rectangle its picture takes: the
// visible watermark and, above it, the forensic one. The host binds the room, then the stream, then
// (tiles only) the scale mode.
class WatermarkOverlayController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isWatermarkActive READ IsWatermarkActive NOTIFY WatermarkActiveChanged)
    Q_PROPERTY(QSizeF videoSize READ GetVideoSize NOTIFY VideoSizeChanged)

public:
    explicit WatermarkOverlayController(QQuickItem *parent = nullptr);
    ~WatermarkOverlayController() override;

    // The children keep the first room they are given; a later room only supplies the access flags.
    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    // 0 fit, 1 fill, anything else stretch, as the host scales the video.
    void SetVideoScaleMode(int mode);
    int GetVideoScaleMode() const { return videoScaleMode; }

    bool IsWatermarkActive() const;
    // The size of the picture inside the item; invalid without a stream.
    QSizeF GetVideoSize() const;

public slots:
    void OnRoomAccessChanged();

signals:
    void WatermarkActiveChanged();
    void VideoSizeChanged();
    void VideoScaleModeChanged();

private:
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<StreamItem> stream;
    QPointer<WatermarkController> watermark;
    QPointer<ForensicWatermarkController> forensicWatermark;
    int videoScaleMode = 0;
};
