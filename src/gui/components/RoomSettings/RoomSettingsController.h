#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class MainWindow;
class QQuickItem;

// The controller of the room settings pop-up, a child named "roomSettingsController" of the pop-up. It
// announces an edit of the room and the user's closing of the pop-up.
class RoomSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    // Builds the pop-up under the parent and returns it when it holds its controller, else null.
    static QQuickItem *Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent, const std::string &roomId,
                            const std::string &roomName, bool isRoomPublic);

signals:
    void RoomUpdated();
    void RoomSettingsPopupDeleted();
};
