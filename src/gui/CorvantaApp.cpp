#include "CorvantaApp.h"

#include "AppLaunchEvent.h"
#include "NativeUICaller.h"
#include "SettingsKeys.h"
#include "Version.h"
#include "windows/MainWindow/MainWindow.h"
#include "windows/WebViewWindow/WebView2Window.h"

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

namespace {

constexpr auto Category = "App";

} // namespace

CorvantaApp::CorvantaApp(int &argc, char **argv) : QApplication(argc, argv)
{
    LOG(Corvanta::Logger::Info, Category, "%s client version %s", Version::ProductName,
        Version::NumberWithRevision().c_str());
    Corvanta::Diagnostics::LogSystemInfo();
    QCoreApplication::setApplicationName(Version::ProductName);

    // Warm both caches now so that the first TLS request and the first text layout don't stall a view.
    QSslConfiguration::defaultConfiguration();
    QFontDatabase::families();

    Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::AppIsRunning, true);
    Corvanta::Diagnostics::SetAppType("Desktop");

    const auto telemetry = Corvanta::TelemetryService::Instance();
    telemetry->Init();
    telemetry->Track(Corvanta::Mixpanel::AppLaunchEvent());

    Corvanta::Backend::Auth0Service::Instance()->SetDelegate(
        std::weak_ptr<Corvanta::Backend::Auth0Delegate>(NativeUICaller::Instance()));

    Corvanta::Backend::BackendAPIService::Instance();
    Corvanta::Backend::AccountService::Instance();
    Corvanta::Backend::AlertsService::Instance();
    Corvanta::VideoRoom::Instance();
    Corvanta::Stream::AudioPlaybackDeviceManager::Instance();
    Corvanta::DeckLinkManager::Instance();
}

CorvantaApp::~CorvantaApp()
{
    Corvanta::Render::VulkanContext::DestroyAllContexts();
    Corvanta::TelemetryService::Instance()->Close();
    Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::AppIsRunning, false);

    std::lock_guard lock(windowMutex);
    supportChatWindow.reset();
    updateModal.reset();
    aboutModal.reset();
    settingsModal.reset();
    mainWindow.reset();
}

CorvantaApp *CorvantaApp::Instance()
{
    return qobject_cast<CorvantaApp *>(QCoreApplication::instance());
}

void CorvantaApp::PrepareQtEnvironment()
{
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    qputenv("QML_DISK_CACHE_PATH", QByteArray::fromStdString(Corvanta::Configuration::GetFileLocation() + "/qmlcache"));
    qInstallMessageHandler(Corvanta::Logger::LogQtMessage);
    WebView2Window::InitializeWebViewBackend();
}

void CorvantaApp::SelectGraphicsApi()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
    QQuickWindow::setDefaultAlphaBuffer(true);
}

std::shared_ptr<MainWindow> CorvantaApp::CreateMainWindow(QWindow *parent)
{
    std::lock_guard lock(windowMutex);
    if (mainWindow)
        CloseMainWindow();
    mainWindow = MainWindow::Create(parent);
    return mainWindow;
}

void CorvantaApp::CloseMainWindow()
{
    std::lock_guard lock(windowMutex);
    if (!mainWindow)
        return;
    mainWindow->hide();
    mainWindow->setParent(static_cast<QWindow *>(nullptr));
    mainWindow->close();
    mainWindow.reset();
}

std::weak_ptr<MainWindow> CorvantaApp::GetMainWindow()
{
    std::lock_guard lock(windowMutex);
    return mainWindow;
}

// The secondary windows arrive with their own components; until then a request is logged so that
// a menu entry that leads nowhere is visible in the log.
void CorvantaApp::ShowSettingsModal()
{
    std::lock_guard lock(windowMutex);
    LOG(Corvanta::Logger::Warning, Category, "Settings window is not available in this build");
}

void CorvantaApp::ShowAboutModal()
{
    std::lock_guard lock(windowMutex);
    LOG(Corvanta::Logger::Warning, Category, "About window is not available in this build");
}

void CorvantaApp::ShowUpdateModal(bool force)
{
    std::lock_guard lock(windowMutex);
    LOG(Corvanta::Logger::Warning, Category, "Update window (force %d) is not available in this build", force);
}

void CorvantaApp::ShowSupportChatWindow(const std::string &, const std::string &)
{
    std::lock_guard lock(windowMutex);
    LOG(Corvanta::Logger::Warning, Category, "Support chat is not available in this build");
}

void CorvantaApp::CloseSettingsModal()
{
    std::lock_guard lock(windowMutex);
    settingsModal.reset();
}

void CorvantaApp::CloseAboutModal()
{
    std::lock_guard lock(windowMutex);
    aboutModal.reset();
}

void CorvantaApp::CloseUpdateModal()
{
    std::lock_guard lock(windowMutex);
    updateModal.reset();
}

void CorvantaApp::CloseSupportChatWindow()
{
    std::lock_guard lock(windowMutex);
    supportChatWindow.reset();
}

bool CorvantaApp::IsDebugMode() const
{
    return false;
}

void CorvantaApp::SetDebugMode(bool)
{
}

void CorvantaApp::CheckForUpdate(bool force)
{
    if (Corvanta::IsInstalledFromMicrosoftStore())
        return;
    if (!Corvanta::HasPackageIdentity()) {
        const std::string owner = Corvanta::GetCurrentExecutableOwnerSID();
        LOG(Corvanta::Logger::Debug, Category, "Current executable owner SID: %s", owner.c_str());
        const std::string user = Corvanta::GetCurrentUserSID();
        LOG(Corvanta::Logger::Debug, Category, "Current user SID: %s", user.c_str());
        if (owner != user)
            return;
    }
    // The answer arrives on a core thread; windows are made only on the application's.
    Corvanta::UpdateController::Instance()
        ->CheckForUpdate()
        .then(this, [this, force](bool newerVersionExists) {
            if (newerVersionExists || force)
                ShowUpdateModal(force);
        })
        .onFailed([] { LOG(Corvanta::Logger::Error, "Updater", "Update check failed"); });
}
