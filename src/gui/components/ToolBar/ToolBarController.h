#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MainViewerLayoutController;
class MainWindow;
class StreamItem;
class StreamRoom;

// The native side of the live room's tool bar: the window, room and layout it acts on, the local
// user's stream, the unread-chat badge and the thumbnail strip's state it mirrors.
class ToolBarController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int unreadChatMessages READ GetUnreadChatMessages NOTIFY UnreadChatMessagesChanged)
    Q_PROPERTY(bool isThumbnailsClosed READ IsThumbnailsClosed WRITE SetIsThumbnailsClosed
                   NOTIFY IsThumbnailsClosedChanged)
    Q_PROPERTY(bool isThumbnailsHidden READ IsThumbnailsHidden WRITE SetIsThumbnailsHidden
                   NOTIFY IsThumbnailsHiddenChanged)

public:
    explicit ToolBarController(QQuickItem *parent = nullptr);
    ~ToolBarController() override;

    void SetMainWindow(std::weak_ptr<MainWindow> window);
    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    void SetMainViewerLayoutController(MainViewerLayoutController *controller);
    MainViewerLayoutController *GetMainViewerLayoutController() const { return layoutController; }
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    // n adds to the count; 0 clears it.
    void SetUnreadChatMessages(int n);
    int GetUnreadChatMessages() const { return unreadChatMessages; }
    bool IsThumbnailsClosed() const { return thumbnailsClosed; }
    void SetIsThumbnailsClosed(bool value);
    bool IsThumbnailsHidden() const { return thumbnailsHidden; }
    void SetIsThumbnailsHidden(bool value);

signals:
    void StreamChanged();
    void UnreadChatMessagesChanged();
    void IsThumbnailsClosedChanged();
    void IsThumbnailsHiddenChanged();

private:
    std::weak_ptr<MainWindow> window;
    std::weak_ptr<StreamRoom> room;
    QPointer<MainViewerLayoutController> layoutController;
    std::shared_ptr<StreamItem> stream;
    int unreadChatMessages = 0;
    bool thumbnailsClosed = false;
    bool thumbnailsHidden = false;
};
