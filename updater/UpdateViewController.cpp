#include "UpdateViewController.h"

#include <Corvanta/Async.h>
#include <Corvanta/BuildInfo.h>
#include <Corvanta/Logger.h>
#include <Corvanta/UpdateController.h>
#include <Platform/ProcessTermination.h>

#include <QCoreApplication>

namespace {

// Long enough for the client to save its state; a client that does not quit by then is killed.
constexpr std::chrono::seconds ClientQuitGrace{5};

// The graphical client of this installation lies beside the updater.
QString ClientExecutablePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Corvanta");
}

} // namespace

UpdateViewController::UpdateViewController(QQuickItem *parent) : QQuickItem(parent)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        forceUpdate = arguments.at(1) == QLatin1String("force");

    auto updates = Corvanta::UpdateController::Instance();
    connect(updates.get(), &Corvanta::UpdateController::LatestVersionChanged, this,
            &UpdateViewController::LatestVersionChanged);
    connect(updates.get(), &Corvanta::UpdateController::LatestVersionChanged, this,
            &UpdateViewController::ReleaseNotesUrlChanged);
    connect(updates.get(), &Corvanta::UpdateController::DownloadProgressChanged, this,
            &UpdateViewController::DownloadProgressChanged);
    connect(updates.get(), &Corvanta::UpdateController::DownloadFinished, this,
            &UpdateViewController::HandleDownloadedInstaller);
    connect(updates.get(), &Corvanta::UpdateController::DownloadFailed, this, [this] {
        qWarning("Download failed");
        const QString why = Corvanta::UpdateController::Instance()->GetLastDownloadFailure();
        if (!why.isEmpty())
            qWarning("%s", Corvanta::Logger::Redacted(why.toStdString()).c_str());
        SetFailureNotice(tr("The download failed. Nothing was installed."));
    });

    // The check finishes on a thread of the core.
    Corvanta::Async::ThenOnThreadOf(this, updates->CheckForUpdate(),
                                    [this](bool newerVersionExists) {
                                        if (!newerVersionExists && !forceUpdate) {
                                            closeUpdater();
                                            return;
                                        }
                                        offered = true;
                                        emit OfferedChanged();
                                    })
        .onFailed(this,
                  [this](const std::exception &failure) {
                      // The second line says why: an answer, a refused address, or which time-out.
                      qWarning("Update check failed");
                      qWarning("%s", Corvanta::Logger::Redacted(failure.what()).c_str());
                      QuitLater(CheckFailedExitCode);
                  })
        .onFailed(this, [this] {
            qWarning("Update check failed");
            QuitLater(CheckFailedExitCode);
        });
}

QString UpdateViewController::GetCurrentVersion() const
{
    return QString::fromLatin1(Corvanta::Build::Version);
}

QString UpdateViewController::GetLatestVersion() const
{
    return Corvanta::UpdateController::Instance()->GetLatestVersion();
}

QString UpdateViewController::GetReleaseNotesUrl() const
{
    return Corvanta::UpdateController::Instance()->GetReleaseNotesURL();
}

double UpdateViewController::GetDownloadProgress() const
{
    return Corvanta::UpdateController::Instance()->GetDownloadProgress();
}

void UpdateViewController::downloadAndRunInstaller()
{
    // Before the check has ended the core's latest release may be an older answer's.
    if (!offered)
        return;
    SetFailureNotice({});
    Corvanta::UpdateController::Instance()->DownloadInstaller(Corvanta::UpdateController::Unpackaged);
}

void UpdateViewController::storeSkipVersion() const
{
    Corvanta::UpdateController::Instance()->SkipLatestVersion();
    closeUpdater();
}

void UpdateViewController::closeUpdater() const
{
    QuitLater(ClosedExitCode);
}

// Runs only once the core has verified the installer: nothing is ended for a download that failed.
void UpdateViewController::HandleDownloadedInstaller()
{
    Platform::EndProcessesOfExecutable(ClientExecutablePath(), ClientQuitGrace);
    qInfo("Running installer");
    if (Corvanta::UpdateController::Instance()->RunInstaller()) {
        closeUpdater();
        return;
    }
    SetFailureNotice(tr("The installer could not be started."));
}

void UpdateViewController::SetFailureNotice(const QString &notice)
{
    if (notice == failureNotice)
        return;
    failureNotice = notice;
    emit FailureNoticeChanged();
}

void UpdateViewController::QuitLater(int exitCode) const
{
    QMetaObject::invokeMethod(
        const_cast<UpdateViewController *>(this), [this, exitCode] { emit QuitRequested(exitCode); },
        Qt::QueuedConnection);
}
