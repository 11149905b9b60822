#pragma once

#include <memory>
#include <string>

class MainWindow;
class QQuickItem;

// Opens the file or URL stream dialog under the live-room view and returns its item; null when it cannot be built.
class FileStreamModalController {
public:
    static QQuickItem *Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent, bool isUrl, bool flag,
                            const std::string &firstText, const std::string &secondText);
};
