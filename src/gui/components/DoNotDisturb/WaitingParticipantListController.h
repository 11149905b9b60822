#pragma once

#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace Corvanta::Backend {
class WaitingParticipantItem;
}

class StreamRoom;

// The people waiting to enter the locked room, read from the room's moderation service on every
// access; the list, the count and who is hidden live there, so every view of the list agrees.
class WaitingParticipantListController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int participantCount READ GetParticipantCount NOTIFY WaitingListChanged)
    Q_PROPERTY(QList<Corvanta::Backend::WaitingParticipantItem *> waitingParticipants READ GetWaitingParticipants
                   NOTIFY WaitingListChanged)

public:
    explicit WaitingParticipantListController(QQuickItem *parent = nullptr);
    ~WaitingParticipantListController() override;

    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);

    int GetParticipantCount() const;
    QList<Corvanta::Backend::WaitingParticipantItem *> GetWaitingParticipants() const;

    Q_INVOKABLE void admitAll();
    Q_INVOKABLE void denyAll();
    Q_INVOKABLE void admit(const QString &id);
    Q_INVOKABLE void deny(const QString &id);
    Q_INVOKABLE void hideNotifications();
    Q_INVOKABLE void openParticipantList();

signals:
    void WaitingListChanged();
    void OpenParticipantList();

private:
    std::weak_ptr<StreamRoom> room;
};
