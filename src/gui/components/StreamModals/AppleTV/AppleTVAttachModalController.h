#pragma once

#include <memory>
#include <string>

class MainWindow;
class QQuickItem;

// Opens the Apple TV attach dialog and returns its item (whose CloseAppleTVModal signal carries 0);
// null when it cannot be built. `origin` is 1 from the live room, 0 from the dashboard.
class AppleTVAttachModalController {
public:
    static QQuickItem *Open(const std::weak_ptr<MainWindow> &window, QQuickItem *parent, const std::string &roomId,
                            int origin);
};
