#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QUrl;

// Hands web addresses to the desktop's opener (xdg-open) and tells how that ended. The desktop services
// say only whether the opener could be started, not whether a browser took the address: a browser that
// refuses to start (Chromium run as root) went unnoticed. GUI thread.
class DesktopBrowser : public QObject {
    Q_OBJECT
public:
    // `opener` takes the address as its one argument and ends with 0 once a browser has it; empty: the
    // desktop services, whose answer is only whether they found a way to hand it on.
    explicit DesktopBrowser(QString opener = DefaultOpener(), QObject *parent = nullptr);

    // xdg-open where the system has it, else empty.
    static QString DefaultOpener();

    // `ended` runs once, on `context`'s thread while `context` lives: false when no browser could take
    // `url` (the opener did not start, or ended with a failure), true when the opener ended well. An
    // opener that waits for the browser it started (xdg-open outside a desktop session) ends when the
    // browser does, and while it runs nothing is said. An opener still running when this object goes is
    // ended; the browser it started is not.
    void Open(const QUrl &url, QObject *context, std::function<void(bool opened)> ended);

private:
    QString opener;
};
