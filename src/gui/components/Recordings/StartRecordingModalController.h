#pragma once

#include <memory>

class MainWindow;
class QQuickItem;

// Opens the start-recording dialog, or its form for rooms with the earlier recorder, under the live-room
// view and returns its item; null when it cannot be built.
class StartRecordingModalController {
public:
    static QQuickItem *Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent);
    static QQuickItem *OpenLegacy(const std::shared_ptr<MainWindow> &window, QQuickItem *parent);
};
