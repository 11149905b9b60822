#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class StreamItem;
class StreamRoom;

// The watermarks laid over the shown stream; it follows that stream's picture size.
class WatermarkOverlayController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WatermarkOverlayController(QQuickItem *parent = nullptr);
    ~WatermarkOverlayController() override;

    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }

signals:
    void VideoSizeChanged();

private:
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<StreamItem> stream;
};
