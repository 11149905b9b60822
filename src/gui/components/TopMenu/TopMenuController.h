#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class StreamItem;
class StreamRoom;

// The live room's top bar: the room it names and the local user's own stream.
class TopMenuController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roomName READ GetRoomName NOTIFY RoomChanged)
    Q_PROPERTY(QString streamId READ GetStreamId NOTIFY StreamIdChanged)

public:
    explicit TopMenuController(QQuickItem *parent = nullptr);
    ~TopMenuController() override;

    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    QString GetRoomName() const;
    QString GetStreamId() const;

signals:
    void RoomChanged();
    void StreamChanged();
    void StreamIdChanged();

private:
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<StreamItem> stream;
};
