#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ViewContext;
class StreamRoom;

// The strip across the top of the lobby: the logo back to the dashboard, the help menu and the user's
// card. It keeps nothing of its own: every value is read from the room when QML asks, and the room's
// change signals are passed on, so the bar never shows a stale copy.
class LobbyTopBarController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roomId READ GetRoomId NOTIFY RoomIdChanged)
    Q_PROPERTY(QString roomName READ GetRoomName NOTIFY RoomNameChanged)
    Q_PROPERTY(QString userDisplayName READ GetUserDisplayName NOTIFY UserDisplayNameChanged)
    Q_PROPERTY(QString userEmail READ GetUserEmail NOTIFY UserEmailChanged)
    Q_PROPERTY(QString userId READ GetUserId NOTIFY UserIdChanged)
    Q_PROPERTY(QString userAuthType READ GetUserAuthType NOTIFY UserAuthTypeChanged)
public:
    LobbyTopBarController() = default;
    ~LobbyTopBarController() override;

    void SetMainWindow(const std::weak_ptr<ViewContext> &window);
    // Attaches the room once; a room that is already gone is ignored.
    void SetStreamRoom(const std::weak_ptr<StreamRoom> &streamRoom);

    // Empty while there is no room.
    QString GetRoomId() const;
    QString GetRoomName() const;
    QString GetUserDisplayName() const;
    QString GetUserEmail() const;
    QString GetUserId() const;
    QString GetUserAuthType() const;

    Q_INVOKABLE void backToDashboard();
    Q_INVOKABLE void showLiveChatModal();
    Q_INVOKABLE void showHelpCenterModal();

signals:
    // The room id is announced only when a room is attached.
    void RoomIdChanged();
    void RoomNameChanged();
    void UserDisplayNameChanged();
    void UserEmailChanged();
    void UserIdChanged();
    void UserAuthTypeChanged();

private:
    std::weak_ptr<StreamRoom> room;
    std::weak_ptr<ViewContext> mainWindow;
};
