#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MainWindow;
class StreamRoom;
class StreamsOrderingHandler;

// The live room's participant list panel: its columns follow the room; the window's engine makes rows.
class ParticipantListController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool opened MEMBER opened NOTIFY openedChanged)

public:
    explicit ParticipantListController(QQuickItem *parent = nullptr);
    ~ParticipantListController() override;

    void InitializeColumns(const std::shared_ptr<StreamRoom> &room);
    void SetStreamRoom(std::weak_ptr<MainWindow> window);
    void SetStreamsOrderingHandler(const std::shared_ptr<StreamsOrderingHandler> &handler);

signals:
    void openedChanged();

private:
    std::weak_ptr<StreamRoom> room;
    std::weak_ptr<MainWindow> window;
    std::shared_ptr<StreamsOrderingHandler> ordering;
    bool opened = false;
};
