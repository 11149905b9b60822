#pragma once

#include <QFuture>
#include <QMetaObject>

#include <functional>
#include <string>

class QObject;

// What the application offers the windows and views it holds: its secondary windows (one of each kind at
// most), the update check and the debug mode. The application object implements it and hands it to the
// main window, which hands it on. GUI thread only.
class AppServices {
public:
    virtual ~AppServices() = default;

    virtual void ShowSettingsModal() = 0;
    virtual void ShowAboutModal() = 0;
    // Falls back to the support chat page in the system's browser when no web view can show it.
    virtual void ShowSupportChatWindow(const std::string &roomName, const std::string &roomHash) = 0;

    // Done once the answer has been acted on (the window shown or not).
    virtual QFuture<void> CheckForUpdate(bool force) = 0;

    virtual bool IsDebugMode() const = 0;
    virtual void SetDebugMode(bool enabled) = 0;
    // `changed` runs after each change of the debug mode, as long as `receiver` exists.
    virtual QMetaObject::Connection OnDebugModeChanged(QObject *receiver, std::function<void()> changed) = 0;
};
