#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>
#include <string>

class StreamItem;
class StreamRoom;
class VulkanWindow;

// The play bar under a shown stream: which stream it serves and whether that stream fills the screen.
class PlayBarController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isFullScreen READ IsFullScreen WRITE SetIsFullScreen NOTIFY IsFullScreenChanged)

public:
    explicit PlayBarController(QQuickItem *parent = nullptr);
    ~PlayBarController() override;

    void SetWindow(VulkanWindow *window);
    VulkanWindow *GetWindow() const;
    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    std::shared_ptr<StreamItem> GetActiveStream() const;
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    void HandleStreamRemoved(const std::string &id);
    bool IsFullScreen() const { return fullScreen; }
    void SetIsFullScreen(bool value);

signals:
    void IsFullScreenChanged();
    void FullScreenChanged(bool on);
    void CanExportNextFrameChanged();
    void StreamChanged();
    void streamRemoved();

private:
    QPointer<VulkanWindow> window;
    std::weak_ptr<StreamRoom> room;
    mutable std::mutex streamMutex;
    std::shared_ptr<StreamItem> stream;
    bool fullScreen = false;
};
