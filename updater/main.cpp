#include "ConsoleMessageHandler.h"
#include "MovableWindow.h"
#include "UpdateViewController.h"
#include "UpdaterWindow.h"

#include <Corvanta/Configuration.h>

#include <QGuiApplication>

int main(int argc, char **argv)
{
    qInstallMessageHandler(ConsoleMessageHandler);
    QGuiApplication app(argc, argv);
    // A skipped version stays skipped for the client's checks as well.
    Corvanta::Configuration::SetShouldWriteToDisk(true);

    // Lives until the process ends.
    MovableWindow *window = CreateUpdaterWindow();
    if (!window)
        qFatal("Failed to set up root window");
    QObject::connect(UpdaterController(window), &UpdateViewController::QuitRequested, &app, &QCoreApplication::exit);
    window->show();
    return app.exec();
}
