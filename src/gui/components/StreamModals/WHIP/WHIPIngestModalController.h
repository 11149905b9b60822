#pragma once

#include <memory>
#include <string>

class MainWindow;
class QQuickItem;

// Opens the WHIP ingest dialog under the live-room view and returns its item; null when it cannot be built.
class WHIPIngestModalController {
public:
    static QQuickItem *Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent);
};
