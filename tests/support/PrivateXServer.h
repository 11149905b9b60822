#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// An X server (Xvfb) of the test's own on a display nobody else uses, so that the windows it makes,
// the input it injects and the screen saver it holds off meet no other test, and no other test's
// windows meet it. Its root is black. DISPLAY names it while the fixture lives; the server stops with
// the fixture.
class PrivateXServer {
public:
    // `arguments` go to Xvfb after the screen, for instance {"-extension", "Composite"}.
    explicit PrivateXServer(const QStringList &arguments = {}, const QString &screen = "640x480x24")
        : previousDisplay(qgetenv("DISPLAY"))
    {
        // Xvfb picks a free display and writes its number to the descriptor named by -displayfd.
        server.start("Xvfb", QStringList{"-displayfd", "1", "-screen", "0", screen, "-br", "-nolisten", "tcp", "-noreset"} +
                                 arguments);
        server.setReadChannel(QProcess::StandardOutput);
        QByteArray number;
        while (!number.endsWith('\n') && server.waitForReadyRead(10000))
            number += server.readAllStandardOutput();
        number = number.trimmed();
        if (number.isEmpty()) {
            error = "Xvfb did not start: " + server.readAllStandardError();
            Stop();
            return;
        }
        display = ":" + number;
        qputenv("DISPLAY", display);
    }
    ~PrivateXServer()
    {
        Stop();
        if (previousDisplay.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", previousDisplay);
    }
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    bool IsRunning() const { return !display.isEmpty(); }
    const QByteArray &Display() const { return display; }
    const QByteArray &Error() const { return error; }

private:
    void Stop()
    {
        if (server.state() == QProcess::NotRunning)
            return;
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished(5000);
        }
    }

    QByteArray previousDisplay;
    QProcess server;
    QByteArray display;
    QByteArray error;
};
