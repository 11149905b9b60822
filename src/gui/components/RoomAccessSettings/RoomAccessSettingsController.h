#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class MainWindow;
class QQuickItem;

// The controller of the room access pop-up, a child named "roomAccessController" of the pop-up's
// container. It announces when the user closed the pop-up.
class RoomAccessSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    // Builds the pop-up under the parent and returns its container; null when it cannot be built.
    static QQuickItem *Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent, const std::string &roomHash,
                            const std::string &roomId, bool isRoomPublic);

signals:
    void RoomAccessPopupDeleted();
};
