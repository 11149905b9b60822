#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class RoomAccess;
class StreamRoom;

// The live room's chat panel: the room whose chat it shows and whether it is open.
class ChatSidePanelController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool opened READ GetOpened WRITE SetOpened NOTIFY OpenedChanged)
    Q_PROPERTY(QString roomName MEMBER roomName NOTIFY RoomNameChanged)

public:
    explicit ChatSidePanelController(QQuickItem *parent = nullptr);
    ~ChatSidePanelController() override;

    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);
    bool GetOpened() const { return opened; }
    void SetOpened(bool value);

signals:
    void OpenedChanged();
    void RoomNameChanged();
    void IsChatsDownloadEnabledChanged();
    void IsChatsDeleteEnabledChanged();

private:
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<RoomAccess> roomAccess;
    QString roomName;
    bool opened = false;
};
