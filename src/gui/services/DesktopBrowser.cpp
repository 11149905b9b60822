/*
 * Runs the opener as a child process and turns its end, or its failure to start, into one call of
 * the caller's function. Both signals share a single-use reporter, and each process object deletes
 * itself afterwards.
 */
#include "DesktopBrowser.h"

#include <Corvanta/Logger.h>

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

DesktopBrowser::DesktopBrowser(QString opener, QObject *parent) : QObject(parent), opener(std::move(opener)) {}

QString DesktopBrowser::DefaultOpener()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

void DesktopBrowser::Open(const QUrl &url, QObject *context, std::function<void(bool opened)> ended)
{
    // On this path `ended` runs before Open returns, and `context` is not consulted.
    if (opener.isEmpty()) {
        ended(QDesktopServices::openUrl(url));
        return;
    }
    auto *process = new QProcess(this);
    process->setProgram(opener);
    process->setArguments({QString::fromUtf8(url.toEncoded())});
    // The browser's output goes where the client's goes, as with a detached start; nothing is read here.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // A process that failed to start emits no finished signal, so it needs its own deletion here.
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    // A failed start is not followed by an end; the first report counts all the same.
    auto report = std::make_shared<std::function<void(bool)>>(std::move(ended));
    const auto once = [report](bool opened) {
        if (!*report)
            return;
        // Emptied before the call, so that a report arriving during it finds nothing to run.
        const auto call = std::move(*report);
        *report = nullptr;
        call(opened);
    };
    // The report connections go with the receiver; the deletion ones hang on the process and
    // outlive `context`.
    QObject *receiver = context ? context : this;
    connect(process, &QProcess::finished, receiver, [once](int code, QProcess::ExitStatus status) {
        const bool opened = status == QProcess::NormalExit && code == 0;
        if (!opened)
            LOG(Corvanta::Logger::Warning, "Browser", "The browser's opener ended with %d", code);
        once(opened);
    });
    connect(process, &QProcess::errorOccurred, receiver, [once](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        LOG(Corvanta::Logger::Warning, "Browser", "The browser's opener could not be started");
        once(false);
    });
    // Started last, since a failure may be signalled from within start().
    process->start();
}
