#pragma once

#include "RoomAccessTarget.h"

#include <Corvanta/Backend/RoomAccessEntity.h>

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MainWindow;

// Root of the room-access view, which checks whether the user may enter a room. This holds what the
// main window relies on; the checks grow here.
class RoomAccessViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    RoomAccessViewController() = default;

    static RoomAccessViewController *CreateView(const std::weak_ptr<MainWindow> &window);

    void AccessRoom(const RoomAccessTarget &target);
    const RoomAccessTarget &GetTarget() const { return target; }

signals:
    void AccessAvailable(const Corvanta::Backend::RoomAccessEntity &access);
    void OnCancelled();

private:
    std::weak_ptr<MainWindow> mainWindow;
    RoomAccessTarget target;
};
