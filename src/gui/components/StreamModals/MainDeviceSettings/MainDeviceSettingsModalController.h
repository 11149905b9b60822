#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LiveRoom;
class MainDeviceSettingsController;
class ViewContext;

// The root of the in-room device settings dialog: it closes itself through the live room, which owns
// the dialog item.
class MainDeviceSettingsModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    MainDeviceSettingsModalController() = default;
    ~MainDeviceSettingsModalController() override = default;

    // Builds the dialog under the live-room view's item with the room's current device settings and
    // starts their preview; null when the window, its scene, the room, the settings or the document is
    // missing.
    static QQuickItem *Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent,
                            const std::shared_ptr<MainDeviceSettingsController> &settings);

    Q_INVOKABLE void closeModal();

private:
    std::weak_ptr<LiveRoom> room;
};
