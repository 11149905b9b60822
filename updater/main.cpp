#include "ConsoleMessageHandler.h"
#include "MovableWindow.h"
#include "UpdateViewController.h"
#include "UpdaterWindow.h"

#include <Corvanta/Configuration.h>

#include <QGuiApplication>

#include <memory>

int main(int argc, char **argv)
{
    qInstallMessageHandler(ConsoleMessageHandler);
    QGuiApplication app(argc, argv);
    // A skipped version stays skipped for the client's checks as well.
    Corvanta::Configuration::SetShouldWriteToDisk(true);

    // Goes before the application does, so its scene and engine end with it.
    const std::unique_ptr<MovableWindow> window(CreateUpdaterWindow());
    if (!window)
        qFatal("Failed to set up root window");
    QObject::connect(UpdaterController(window.get()), &UpdateViewController::QuitRequested, &app,
                     &QCoreApplication::exit);
    window->show();
    return app.exec();
}
