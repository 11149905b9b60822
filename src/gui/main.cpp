#include "AppNotices.h"
#include "CommandLine.h"
#include "CorvantaApp.h"
#include "SingleInstance.h"
#include "TlsVersionLine.h"
#include "room/LiveRoom.h"
#include "services/DeepLink.h"
#include "services/Version.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Async.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Console.h>
#include <Corvanta/Logger.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Platform/ComApartment.h>
#include <Platform/TerminationSignals.h>
#include <Platform/XTestInputInjector.h>

#include <QCoreApplication>
#include <QScreen>
#include <QUrl>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace {

// How long the end of the program waits for work still running on core threads.
constexpr int ShutdownGraceMs = 3000;

// Listing the devices shows no window: it needs no display, and takes none where one is set, unless a
// Qt platform is asked for by name.
void ShowNoWindows()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// What keeps the roads that show windows from starting: Qt's default platform (or xcb asked for by
// name) with no X server named, and no Wayland compositor either; empty when there is a display to
// try. Qt itself would end the program at once on a fatal message of its own.
std::string MissingDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = platform.isEmpty() || platform.startsWith("xcb");
    if (!x11 || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return "The client's windows need a display, and DISPLAY names none: start it in a desktop session, or "
           "under an X server of its own (xvfb-run)";
}

// Only the lines themselves: nothing is logged, stored or started for them.
int RunVersion(const CommandLineOptions &options)
{
    std::cout << Version::ProductName << " graphical client version " << Version::NumberWithRevision() << std::endl;
    if (options.verbose)
        std::cout << TlsVersionLine() << std::endl;
    return 0;
}

// Joins a room unattended, full screen, in a fixed layout.
int RunRecord(CorvantaApp &app, const CommandLineOptions &options)
{
    const auto layout = RecordLayoutNumber(options.layout);
    if (!layout) {
        std::cerr << "Invalid stream layout" << std::endl;
        return 1;
    }
    app.Launch();
    CorvantaApp::SelectGraphicsApi();
    auto window = app.CreateMainWindow();
    // Nobody watches a recorder: a room it cannot join, or loses, ends it with the reason.
    window->SetUnattendedEnd([](int exitCode, const std::string &why) {
        (exitCode == 0 ? std::cout : std::cerr) << why << std::endl;
        QCoreApplication::exit(exitCode);
    });
    auto room = window->CreateRoom();
    // The room reports its own connection failures; nothing here waits for it.
    room->GetStarts().StartNoninteractive(
        {options.hostname, options.port, options.signalingUrl, 0}, {options.streamKey, {}, {}, {}}, options.roomId,
        RoomOptions{RoomKind::Service, RoomMode::Recording, *layout, options.maxVisibleStreams});
    window->LoadLiveRoomViewNoninteractive(Corvanta::AudioPlaybackSettings{options.audioOutput, true});
    // Full screen is the window manager's to grant; with none (an unattended X server) the window would
    // keep its default size in a corner, so without given sizes it takes the whole screen itself.
    if (options.width == 0 && options.height == 0 && window->screen())
        window->setGeometry(window->screen()->geometry());
    else
        window->ResizeWindow(options.width, options.height);
    window->showFullScreen();
    room.reset();
    window.reset();
    return app.Run();
}

// The interactive start: hand over to a running instance, or become it and show the main window.
int RunInteractive(CorvantaApp &app, const CommandLineOptions &options)
{
    const QUrl url(QString::fromStdString(options.uri), QUrl::TolerantMode);
    std::string refusal;
    if (SingleInstance::NotifyExistingInstance(options.uri, &refusal)) {
        if (refusal.empty())
            return 0;
        std::cerr << "The running client did not open the link: " << refusal << std::endl;
        return 1;
    }
    app.Launch();
    SingleInstance::Instance()->StartServer();

    std::optional<DeepLink> pendingLink;
    if (!url.isEmpty()) {
        // The log keeps the link without the codes, tokens and invites it carries.
        const std::string shown = Corvanta::Logger::Redacted(url.toEncoded().toStdString());
        LOG(Corvanta::Logger::Info, "App", "Opening with URI: %s", shown.c_str());
        pendingLink = ParseDeepLink(url);
        if (!pendingLink) {
            LOG(Corvanta::Logger::Error, "App", "Failed to parse URI: %s", shown.c_str());
            refusal = RefusedLinkReason(url);
        }
    }

    CorvantaApp::SelectGraphicsApi();
    auto window = app.CreateMainWindow();
    ShowKeptAsideSettingsNotice(*window);
    if (!refusal.empty())
        ShowRefusedLinkNotice(*window, refusal);
    window->ApplyMinimumSize();
    if (options.width == 0 && options.height == 0) {
        if (!window->RestoreWindowState())
            window->ApplyDefaultGeometry();
    } else {
        window->setWindowStates(Qt::WindowNoState);
        window->ResizeWindow(options.width, options.height);
        window->CenterOnScreen();
    }
    window->ShowWithPendingLink(pendingLink);
    window.reset();
    return app.Run();
}

} // namespace

int main(int argc, char **argv)
{
    if (const long result = Platform::InitializeComApartment(); result != 0)
        throw std::runtime_error("Cannot initialise the component apartment: " + std::to_string(result));
    // Remote control that the room grants is carried out on this X display (tests record it instead).
    Corvanta::RemoteInputHandler::Instance()->SetInjector(std::make_shared<Platform::XTestInputInjector>());

    CommandLine commandLine;
    Corvanta::Logger::SetConsoleLogLevel(0);
    Corvanta::Logger::SetFileLogLevel(0);
    if (const auto exitCode = commandLine.Parse(argc, argv))
        return *exitCode;
    const CommandLineOptions &options = commandLine.Options();
    if (options.road == CommandLineOptions::Road::Version)
        return RunVersion(options);

    if (options.road == CommandLineOptions::Road::ListDevices) {
        ShowNoWindows();
    } else if (const std::string missing = MissingDisplay(); !missing.empty()) {
        std::cerr << missing << std::endl;
        return 1;
    }

    Corvanta::Logger::SetConsoleLogLevel(options.verbose ? 4 : 0);
    Corvanta::Logger::SetFileLogLevel(3);
    Corvanta::Configuration::SetShouldWriteToDisk(!options.noStoreConfig);
    CorvantaApp::PrepareQtEnvironment();

    int result = 0;
    {
        CorvantaApp app(argc, argv);
        app.SetDebugMode(false);
        // Interrupted (Ctrl+C), terminated (the updater, the system) or left by its terminal, the client
        // leaves the way a closed window does: its state saved, and on the way out "AppIsRunning"
        // cleared and the log's last lines written.
        const Platform::TerminationSignals termination([&app](int signal) {
            LOG(Corvanta::Logger::Info, "App", "Asked to quit (%s)", Platform::TerminationSignals::Name(signal).constData());
            if (auto window = app.GetMainWindow().lock())
                window->close();
            QCoreApplication::quit();
        });
        switch (options.road) {
        case CommandLineOptions::Road::Version: // answered before the application object
            break;
        case CommandLineOptions::Road::ListDevices:
            app.Launch();
            Corvanta::Console::ListDevices();
            result = 0;
            break;
        case CommandLineOptions::Road::Record:
            result = RunRecord(app, options);
            break;
        case CommandLineOptions::Road::Normal:
            result = RunInteractive(app, options);
            break;
        }
        // Work still running on a core thread when the client ends (a fetch answering late) must
        // finish before the process's statics go, or it would reach the services as they are
        // destroyed. (Qt's own pool is waited for by the application object as it goes.)
        Corvanta::Async::CoreThreadPool()->waitForDone(ShutdownGraceMs);
    }
    return result;
}
