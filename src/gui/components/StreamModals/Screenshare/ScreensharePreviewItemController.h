#pragma once

#include "ScreenshareSourceInfo.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>

class ViewContext;
class VideoFrameController;

namespace Corvanta {
class ScreenCapturePreview;
class ScreenCapturePreviewFrameProvider;
class VideoFrameBuffer;
} // namespace Corvanta

// One tile of the screen-share dialog: a live thumbnail of one screen or window with its name over it.
// The thumbnail is captured only while the dialog reports the tile as visible (isCaptureEnabled), so
// tiles scrolled out of view cost nothing.
class ScreensharePreviewItemController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int sourceID READ GetSourceID CONSTANT)
    Q_PROPERTY(QString name READ GetName CONSTANT)
    Q_PROPERTY(bool isWindow READ IsWindow CONSTANT)
    Q_PROPERTY(bool isSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
    Q_PROPERTY(bool isCaptureEnabled READ IsCaptureEnabled WRITE SetIsCaptureEnabled NOTIFY IsCaptureEnabledChanged)
public:
    explicit ScreensharePreviewItemController(QQuickItem *parent = nullptr);
    ~ScreensharePreviewItemController() override;

    // Creates the tile of that source in the window's QML engine; null when the window, its engine or
    // the tile's document is missing.
    static ScreensharePreviewItemController *Create(std::weak_ptr<ViewContext> window, ScreenshareSourceInfo source,
                                                    QObject *parent, QQuickItem *parentItem);

    int GetSourceID() const { return sourceId; }
    QString GetName() const { return name; }
    bool IsWindow() const { return isWindow; }
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool selected);
    bool IsCaptureEnabled() const { return isCaptureEnabled; }
    void SetIsCaptureEnabled(bool enabled);

signals:
    void IsSelectedChanged(bool isSelected);
    void IsCaptureEnabledChanged(bool isCaptureEnabled);

public slots:
    void componentComplete() override;

private:
    void HandleFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

    QPointer<VideoFrameController> videoFrame;
    std::weak_ptr<ViewContext> window;
    std::shared_ptr<Corvanta::ScreenCapturePreview> capturePreview;
    std::shared_ptr<Corvanta::ScreenCapturePreviewFrameProvider> frameProvider;
    // Counts the captures started: a picture announced by an ended capture can still be queued for this
    // tile after it stopped, and is dropped by its stale number.
    uint64_t captureGeneration = 0;
    int sourceId = -1;
    QString name;
    bool isWindow = false;
    bool isSelected = false;
    bool isCaptureEnabled = false;
};
