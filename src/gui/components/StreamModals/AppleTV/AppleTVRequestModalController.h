#pragma once

#include <memory>
#include <string>

class MainWindow;
class QQuickItem;

// Opens the dialog of an Apple TV's sign-in request with the request's two texts, and returns its item
// (whose CloseAppleTVModal signal carries 1); null when it cannot be built.
class AppleTVRequestModalController {
public:
    static QQuickItem *Open(const std::weak_ptr<MainWindow> &window, QQuickItem *parent, const std::string &firstText,
                            const std::string &secondText);
};
