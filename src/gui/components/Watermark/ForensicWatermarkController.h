#pragma once

#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class StreamItem;
namespace Corvanta {
class ForensicWatermark;
}

// Binds the room's forensic watermark to one stream view: shows the image over the picture, and while
// the service refuses it, blocks the stream's video under a notice.
class ForensicWatermarkController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isWatermarkActive READ IsWatermarkActive NOTIFY WatermarkActiveChanged)
    Q_PROPERTY(bool isWatermarkFailed READ IsWatermarkFailed NOTIFY WatermarkFailedChanged)
    Q_PROPERTY(QString watermarkData READ GetWatermarkData NOTIFY WatermarkDataChanged)
    // Where the notice sends the viewer: a new request on the help centre.
    Q_PROPERTY(QUrl supportRequestUrl READ GetSupportRequestUrl CONSTANT)

public:
    explicit ForensicWatermarkController(QQuickItem *parent = nullptr);
    ~ForensicWatermarkController() override;

    void SetForensicWatermark(const std::shared_ptr<Corvanta::ForensicWatermark> &watermark);
    // A stream shown before keeps its blocked state: the view that shows it next sets it again.
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    void SetWatermarkEnabled(bool enabled);

    // Participant cameras carry no image, yet their video is blocked with the others while refused.
    bool IsWatermarkActive() const;
    bool IsWatermarkFailed() const;
    QString GetWatermarkData() const;
    static QUrl GetSupportRequestUrl();

signals:
    void WatermarkActiveChanged();
    void WatermarkFailedChanged();
    void WatermarkDataChanged();

private:
    void UpdateVideoBlocked(bool failed);

    std::shared_ptr<Corvanta::ForensicWatermark> watermark;
    std::shared_ptr<StreamItem> stream;
};
