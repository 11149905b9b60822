#pragma once

#include <memory>
#include <string>

class MainWindow;
class QQuickItem;

// Opens the device stream dialog (kind 0 a camera or capture device, 1 an Elgato device) under the live-room view and
// returns its item; null when it cannot be built.
class DeviceStreamModalController {
public:
    static QQuickItem *Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent, int kind);
};
