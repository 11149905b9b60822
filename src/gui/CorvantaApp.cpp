/*
 * Brings up the core services, owns the client's windows and saves state on both orderly and
 * abrupt ends. The constructor creates the services and installs process-wide hooks that point
 * back at this object, and the destructor unhooks them before letting the windows go. Between the
 * two, Launch marks the client as running and Run turns the event loop, with an exit handler
 * standing by in case the process ends inside it. The window pointers are shared state behind one
 * recursive mutex; secondary windows go through a common pair of show and release helpers.
 */
#include "CorvantaApp.h"

#include "AppLaunchEvent.h"
#include "NativeUICaller.h"
#include "SettingsKeys.h"
#include "components/LoginView/WebAuthHandler.h"
#include "services/AppToast.h"
#include "services/DesktopBrowser.h"
#include "utils/ClientPalette.h"
#include "utils/TopLevelWindowUpkeep.h"
#include "services/Version.h"
#include "utils/ThreadHandOff.h"
#include "windows/AboutModal/AboutModal.h"
#include "windows/MainWindow/MainWindow.h"
#include "windows/SettingsModal/SettingsModal.h"
#include "windows/SupportChatWindow/SupportChatWindow.h"
#include "windows/UpdateModal/UpdateModal.h"
#include "windows/WebViewWindow/WebView2Window.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/AlertsService.h>
#include <Corvanta/Backend/Auth0Service.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/DeckLinkManager.h>
#include <Corvanta/Diagnostics.h>
#include <Corvanta/Logger.h>
#include <Corvanta/Render/VulkanContext.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/UpdateController.h>
#include <Corvanta/VideoRoom.h>

#include <QFontDatabase>
#include <QQuickWindow>
#include <QSslConfiguration>
#include <QThread>

#include <cstdlib>
#include <utility>

namespace {

constexpr auto CorvantaAppCategory = "App";

// The application object while its event loop runs, for the end that comes from inside the loop.
CorvantaApp *runningApp = nullptr;

} // namespace

// The order matters: look and window upkeep come before any window, and the core services before
// the main window, which needs the video room created here.
CorvantaApp::CorvantaApp(int &argc, char **argv) : QApplication(argc, argv)
{
    LOG(Corvanta::Logger::Info, CorvantaAppCategory, "%s client version %s", Version::ProductName,
        Version::NumberWithRevision().c_str());
    Corvanta::Diagnostics::LogSystemInfo();
    QCoreApplication::setApplicationName(Version::ProductName);
    // Before any window: the widget dialogs (the file pickers) then open dark, like the client.
    setPalette(ClientPalette());
    TopLevelWindowUpkeep::Install(*this);

    // Warm both caches now so that the first TLS request and the first text layout don't stall a view.
    QSslConfiguration::defaultConfiguration();
    QFontDatabase::families();

    Corvanta::Diagnostics::SetAppType("Desktop");

    // The delegate is handed over as a weak pointer, so it does not keep the object alive; the
    // static inside NativeUICaller::Instance does that.
    Corvanta::Backend::Auth0Service::Instance()->SetDelegate(
        std::weak_ptr<Corvanta::Backend::Auth0Delegate>(NativeUICaller::Instance()));

    Corvanta::Backend::BackendAPIService::Instance();
    Corvanta::Backend::AccountService::Instance();
    Corvanta::Backend::AlertsService::Instance();
    videoRoom = Corvanta::VideoRoom::Instance();
    Corvanta::Stream::AudioPlaybackDeviceManager::Instance();
    Corvanta::DeckLinkManager::Instance();

    // Sign-in pages open through the desktop's opener, which tells when no browser took the page; its
    // openers still waiting for their browser end with the application, the browsers do not.
    WebAuthHandler::SetDefaultBrowserOpener(
        WebAuthHandler::OpenerThrough(new DesktopBrowser(DesktopBrowser::DefaultOpener(), this)));

    // The sink looks the main window up anew for each toast, so it survives the window being
    // closed or replaced. A toast sent while there is no main window is dropped.
    SetAppToastSink([this](const ToastRequest &request) {
        if (const auto window = GetMainWindow().lock())
            window->ShowToast(request, false);
    });
}

CorvantaApp::~CorvantaApp()
{
    // The sink captures this object, so it is cleared before the members it reads go away. The
    // browser opener is replaced for the same reason: its DesktopBrowser is a child of the
    // application.
    SetAppToastSink({});
    WebAuthHandler::SetDefaultBrowserOpener(WebAuthHandler::DesktopServicesOpener());
    Corvanta::Render::VulkanContext::DestroyAllContexts();
    // False when Launch was not called, or when SaveOnUnexpectedExit has already done this work
    // and cleared the flag, so telemetry is closed once and a mere link hand-off leaves the mark
    // alone.
    if (launched) {
        Corvanta::TelemetryService::Instance()->Close();
        Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::AppIsRunning, false);
    }

    // Secondary windows are let go before the main one.
    std::lock_guard lock(windowMutex);
    supportChatWindow.reset();
    updateModal.reset();
    aboutModal.reset();
    settingsModal.reset();
    mainWindow.reset();
}

void CorvantaApp::Launch()
{
    // The exchange returns the old value: the first call sees false and goes on, a second sees
    // true and leaves, so one launch event is tracked however often this is called.
    if (std::exchange(launched, true))
        return;
    Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::AppIsRunning, true);
    const auto telemetry = Corvanta::TelemetryService::Instance();
    telemetry->Init();
    telemetry->Track(Corvanta::Mixpanel::AppLaunchEvent());
}

int CorvantaApp::Run()
{
    // Registered once the services it touches exist, so that it runs before their statics go.
    static const bool registered = [] {
        std::atexit([] {
            if (runningApp)
                runningApp->SaveOnUnexpectedExit();
        });
        return true;
    }();
    Q_UNUSED(registered);
    // The exit handler acts while this pointer is set. It is cleared as soon as exec returns, so
    // an orderly end leaves the saving to the destructor.
    runningApp = this;
    const int result = exec();
    runningApp = nullptr;
    return result;
}

// Runs from the exit handler, where exit has not unwound the stack and so has not destroyed the
// callers' local objects. It therefore saves explicitly what would otherwise wait for an orderly
// end.
void CorvantaApp::SaveOnUnexpectedExit()
{
    runningApp = nullptr;
    LOG(Corvanta::Logger::Warning, CorvantaAppCategory, "The program is being ended from inside its event loop "
        "(the display's connection lost?): saving its state");
    // The window's state is read from what Qt keeps of it: nothing is asked of a display that is gone.
    if (QThread::currentThread() == thread()) {
        // exit may have been called on any thread, and the window may be touched just on its own,
        // so elsewhere this step is skipped. The mutex is recursive, so code on this thread that
        // already held it when exit was called does not block here.
        std::lock_guard lock(windowMutex);
        if (mainWindow) {
            // An exception leaving an exit handler would terminate the process before the settings
            // below are written.
            try {
                mainWindow->SaveWindowState();
            } catch (const std::exception &exception) {
                LOG(Corvanta::Logger::Warning, CorvantaAppCategory, "Window state not saved: %s", exception.what());
            }
        }
    }
    // The mark is cleared before the write below so that the file on disk holds the cleared value.
    // Resetting the flag keeps the destructor from repeating the step.
    if (std::exchange(launched, false)) {
        Corvanta::TelemetryService::Instance()->Close();
        Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::AppIsRunning, false);
    }
    if (Corvanta::Configuration::ShouldWriteToDisk())
        Corvanta::Configuration::WriteToDisk();
    Corvanta::Logger::Flush();
}

CorvantaApp *CorvantaApp::Instance()
{
    return qobject_cast<CorvantaApp *>(QCoreApplication::instance());
}

void CorvantaApp::PrepareQtEnvironment()
{
    // Zero removes the short idle delay Qt puts before delivering a window's update request.
    // Environment values like these must be in place before Qt reads them.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    qputenv("QML_DISK_CACHE_PATH", QByteArray::fromStdString(Corvanta::Configuration::GetFileLocation() + "/qmlcache"));
    qInstallMessageHandler(Corvanta::Logger::LogQtMessage);
    WebView2Window::InitializeWebViewBackend();
}

void CorvantaApp::SelectGraphicsApi()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
#ifdef Q_OS_LINUX
    // An X server without a compositing manager shows a Vulkan window that has an alpha channel as
    // nothing at all: windows stay opaque here and paint their own background to the edges.
#else
    QQuickWindow::setDefaultAlphaBuffer(true);
#endif
}

std::shared_ptr<MainWindow> CorvantaApp::CreateMainWindow(QWindow *parent)
{
    // CloseMainWindow takes the same mutex again on this thread, which works because it is
    // recursive. An existing window is closed before its successor is made, so two main windows
    // are not held at once.
    std::lock_guard lock(windowMutex);
    if (mainWindow)
        CloseMainWindow();
    mainWindow = MainWindow::Create(videoRoom, parent, this);
    return mainWindow;
}

void CorvantaApp::CloseMainWindow()
{
    std::lock_guard lock(windowMutex);
    if (!mainWindow)
        return;
    mainWindow->hide();
    // A QObject parent deletes its children. Detaching the window leaves the shared pointers as
    // its sole owners and prevents a second deletion.
    mainWindow->setParent(static_cast<QWindow *>(nullptr));
    mainWindow->close();
    mainWindow.reset();
}

std::weak_ptr<MainWindow> CorvantaApp::GetMainWindow()
{
    std::lock_guard lock(windowMutex);
    // Callers get a weak pointer and must lock it for each use; an empty result means that the
    // window is closed or was not made yet.
    return mainWindow;
}

// Windows are made under the lock and shown outside it: showing one may run code that asks for
// another window.
template<typename Window, typename Make>
std::shared_ptr<Window> CorvantaApp::ShowHeldWindow(std::shared_ptr<Window> &held, Make make)
{
    std::shared_ptr<Window> window;
    {
        std::lock_guard lock(windowMutex);
        if (!held)
            held = make();
        // The local copy keeps the window alive through the calls below even if another call
        // releases the held one meanwhile.
        window = held;
    }
    if (window) {
        window->show();
        window->raise();
        window->requestActivate();
    }
    return window;
}

template<typename Window>
void CorvantaApp::ReleaseHeldWindow(std::shared_ptr<Window> &held)
{
    std::shared_ptr<Window> window;
    {
        std::lock_guard lock(windowMutex);
        // Emptying the member under the lock makes a repeated close find nothing and return. The
        // local pointer then carries the window through hiding and detaching, and if it is the
        // last owner, destruction also happens outside the lock.
        window.swap(held);
    }
    if (!window)
        return;
    window->hide();
    window->setParent(static_cast<QWindow *>(nullptr));
}

void CorvantaApp::ShowSettingsModal()
{
    ShowHeldWindow(settingsModal,
                   [this] { return std::make_shared<SettingsModal>([this] { CloseSettingsModal(); }, this); });
}

void CorvantaApp::ShowAboutModal()
{
    ShowHeldWindow(aboutModal, [this] { return std::make_shared<AboutModal>([this] { CloseAboutModal(); }); });
}

void CorvantaApp::ShowUpdateModal(bool force)
{
    // The force value goes into a newly made window; one that is already held is just shown again.
    ShowHeldWindow(updateModal,
                   [this, force] { return std::make_shared<UpdateModal>(force, [this] { CloseUpdateModal(); }); });
}

void CorvantaApp::ShowSupportChatWindow(const std::string &roomName, const std::string &roomHash)
{
    // Capturing by reference is fine because ShowHeldWindow calls this before it returns. When it
    // yields no window, the chat is opened by the windowless route below.
    const auto make = [&] {
        return SupportChatWindow::Create(roomName, roomHash, [this] { CloseSupportChatWindow(); });
    };
    if (!ShowHeldWindow(supportChatWindow, make))
        SupportChatWindow::OpenWithoutWindow(roomName, roomHash);
}

void CorvantaApp::CloseSettingsModal()
{
    ReleaseHeldWindow(settingsModal);
}

void CorvantaApp::CloseAboutModal()
{
    ReleaseHeldWindow(aboutModal);
}

void CorvantaApp::CloseUpdateModal()
{
    ReleaseHeldWindow(updateModal);
}

void CorvantaApp::CloseSupportChatWindow()
{
    ReleaseHeldWindow(supportChatWindow);
}

bool CorvantaApp::IsDebugMode() const
{
    return debugMode;
}

void CorvantaApp::SetDebugMode(bool enabled)
{
    // Setting the current value again emits nothing, so a listener that writes the value back
    // cannot start a loop.
    if (enabled == debugMode)
        return;
    debugMode = enabled;
    emit DebugModeChanged();
}

QMetaObject::Connection CorvantaApp::OnDebugModeChanged(QObject *receiver, std::function<void()> changed)
{
    // The receiver is the connection's context: the callback runs on its thread and the connection
    // ends when it is destroyed.
    return connect(this, &CorvantaApp::DebugModeChanged, receiver, std::move(changed));
}

QFuture<void> CorvantaApp::CheckForUpdate(bool force)
{
    // Store installations and executables owned by another user get a finished future at once,
    // with no check and no window, even when force is set. With a package identity the owner
    // comparison is skipped.
    if (Corvanta::IsInstalledFromMicrosoftStore())
        return Corvanta::Async::MakeReadyFuture();
    if (!Corvanta::HasPackageIdentity()) {
        const std::string owner = Corvanta::GetCurrentExecutableOwnerSID();
        LOG(Corvanta::Logger::Debug, CorvantaAppCategory, "Current executable owner SID: %s", owner.c_str());
        const std::string user = Corvanta::GetCurrentUserSID();
        LOG(Corvanta::Logger::Debug, CorvantaAppCategory, "Current user SID: %s", user.c_str());
        if (owner != user)
            return Corvanta::Async::MakeReadyFuture();
    }
    // The answer arrives on a core thread; windows are made only on the application's.
    return ThenOnThreadOf(this, Corvanta::UpdateController::Instance()->CheckForUpdate(),
                          [this, force](bool newerVersionExists) {
                              if (newerVersionExists || force)
                                  ShowUpdateModal(force);
                          })
        .onFailed([] { LOG(Corvanta::Logger::Error, "Updater", "Update check failed"); });
}
