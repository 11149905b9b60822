#include "ConsoleMessageHandler.h"
#include "MovableWindow.h"
#include "UpdateViewController.h"
#include "UpdaterWindow.h"

#include <Corvanta/Async.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/UpdateController.h>
#include <Platform/TerminationSignals.h>

#include <QGuiApplication>
#include <QThreadPool>

#include <memory>

namespace {

// How long the end of the program waits for a cancelled download to let go of its file.
constexpr int ShutdownGraceMs = 3000;

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(ConsoleMessageHandler);
    QGuiApplication app(argc, argv);
    // Interrupted, terminated or left by its terminal, the updater ends as if the user had closed it.
    // Caught from the start: loading the view already runs the event loop for a while.
    UpdateViewController *controller = nullptr;
    bool terminated = false;
    const Platform::TerminationSignals termination([&](int) {
        if (controller)
            controller->closeUpdater();
        else
            terminated = true;
    });
    // A skipped version stays skipped for the client's checks as well.
    Corvanta::Configuration::SetShouldWriteToDisk(true);

    // Goes before the application does, so its scene and engine end with it.
    const std::unique_ptr<MovableWindow> window(CreateUpdaterWindow());
    if (!window)
        qFatal("Failed to set up root window");
    controller = UpdaterController(window.get());
    QObject::connect(controller, &UpdateViewController::QuitRequested, &app, &QCoreApplication::exit);
    if (terminated)
        controller->closeUpdater();
    window->show();
    const int exitCode = app.exec();
    // A download still running is given up: its partial file is removed, nothing is installed.
    Corvanta::UpdateController::Instance()->CancelDownload();
    Corvanta::Async::CoreThreadPool()->waitForDone(ShutdownGraceMs);
    return exitCode;
}
