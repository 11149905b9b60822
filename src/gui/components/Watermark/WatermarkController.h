#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QDateTime;
class StreamItem;
class StreamRoom;

// The visible watermark: who watches (name, e-mail address, or the room's name for a guest) and when,
// over the content streams of a room that has the feature.
class WatermarkController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isWatermarkActive READ IsWatermarkActive NOTIFY WatermarkActiveChanged)
    Q_PROPERTY(QString userDisplayName READ GetUserDisplayName NOTIFY UserDisplayNameChanged)
    Q_PROPERTY(QString userEmail READ GetUserEmail NOTIFY UserEmailChanged)
    Q_PROPERTY(QString roomName READ GetRoomName NOTIFY RoomNameChanged)
    Q_PROPERTY(QString timestamp READ GetTimestamp NOTIFY TimestampChanged)

public:
    explicit WatermarkController(QQuickItem *parent = nullptr);
    ~WatermarkController() override;

    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    // While on, the time is read again every second.
    void SetWatermarkEnabled(bool enabled);

    bool IsWatermarkActive() const;
    QString GetUserDisplayName() const;
    QString GetUserEmail() const;
    QString GetRoomName() const;
    QString GetTimestamp() const;
    static QString FormatTimestamp(const QDateTime &time);
    // The running refresh timer's id, -1 when none.
    int GetTimestampTimerId() const { return timestampTimerId; }

signals:
    void WatermarkActiveChanged();
    void UserDisplayNameChanged();
    void UserEmailChanged();
    void RoomNameChanged();
    void TimestampChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<StreamItem> stream;
    bool watermarkEnabled = false;
    int timestampTimerId = -1;
};
