#pragma once

#include "services/AppServices.h"

#include <QApplication>
#include <QFuture>

#include <memory>
#include <mutex>
#include <string>

class MainWindow;
class QWindow;
namespace Corvanta {
class VideoRoom;
}
class SettingsModal;
class AboutModal;
class UpdateModal;
class SupportChatWindow;

// The graphical client's application object: brings the process and the core up in a fixed order,
// holds the main window and the secondary windows (one of each kind at most) and takes everything
// down in reverse. It is the services its windows and views are handed (AppServices).
class CorvantaApp : public QApplication, public AppServices {
    Q_OBJECT
public:
    CorvantaApp(int &argc, char **argv);
    ~CorvantaApp() override;

    // The start of the client itself, once the program is known to be more than a hand-off of a link
    // to the client that runs already: marks "AppIsRunning" and records this start's one "app_launch"
    // (the application object's end undoes the mark and closes telemetry). Once per process.
    void Launch();
    // The event loop. Should the process be ended from under it (Qt ends it when the connection to the
    // display breaks), what an orderly end saves is saved on the way out all the same: the main
    // window's state, "AppIsRunning" cleared, telemetry closed, the settings written.
    int Run();

    // The running application object; null when the process has none or has another kind.
    static CorvantaApp *Instance();

    // Before the application object exists: environment, message handler, web view set-up.
    static void PrepareQtEnvironment();
    // Before the first window: Qt Quick renders through Vulkan, windows get an alpha buffer.
    static void SelectGraphicsApi();

    // The main window joins its room through the process's room engine, which the application made.
    std::shared_ptr<MainWindow> CreateMainWindow(QWindow *parent = nullptr);
    void CloseMainWindow();
    std::weak_ptr<MainWindow> GetMainWindow();

    void ShowSettingsModal() override;
    void ShowAboutModal() override;
    void ShowUpdateModal(bool force);
    void ShowSupportChatWindow(const std::string &roomName, const std::string &roomHash) override;
    void CloseSettingsModal();
    void CloseAboutModal();
    void CloseUpdateModal();
    void CloseSupportChatWindow();

    bool IsDebugMode() const override;
    void SetDebugMode(bool enabled) override;
    QMetaObject::Connection OnDebugModeChanged(QObject *receiver, std::function<void()> changed) override;

    // Done once the answer has been acted on (the window shown or not); nothing runs for an
    // installation that another user owns.
    QFuture<void> CheckForUpdate(bool force) override;

signals:
    void DebugModeChanged();

private:
    // The held secondary window of a kind, made by `make` when none is held (it may make none); shown.
    template<typename Window, typename Make>
    std::shared_ptr<Window> ShowHeldWindow(std::shared_ptr<Window> &held, Make make);
    // Hides the held window and lets it go; it is destroyed once nobody else holds it.
    template<typename Window>
    void ReleaseHeldWindow(std::shared_ptr<Window> &held);

    void SaveOnUnexpectedExit();

    // Shown by the stream tiles' debug overlays and set by the settings window's switch; off at start.
    bool debugMode = false;
    bool launched = false;
    // Made with the core's services at start, before any window.
    std::shared_ptr<Corvanta::VideoRoom> videoRoom;
    std::recursive_mutex windowMutex;
    std::shared_ptr<MainWindow> mainWindow;
    std::shared_ptr<SettingsModal> settingsModal;
    std::shared_ptr<AboutModal> aboutModal;
    std::shared_ptr<UpdateModal> updateModal;
    std::shared_ptr<SupportChatWindow> supportChatWindow;
};
