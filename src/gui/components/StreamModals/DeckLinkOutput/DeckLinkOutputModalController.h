#pragma once

#include <memory>
#include <string>

class MainWindow;
class QQuickItem;

// Opens the DeckLink output dialog of one stream under the live-room view and returns its item; null when it cannot be
// built.
class DeckLinkOutputModalController {
public:
    static QQuickItem *Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent, const std::string &streamId);
};
