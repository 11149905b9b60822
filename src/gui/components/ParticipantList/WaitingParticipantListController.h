#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class StreamRoom;

// The notices about people waiting in the lobby; the user may ask from them to see the list.
class WaitingParticipantListController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WaitingParticipantListController(QQuickItem *parent = nullptr);
    ~WaitingParticipantListController() override;

    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);

signals:
    void OpenParticipantList();

private:
    std::weak_ptr<StreamRoom> room;
};
