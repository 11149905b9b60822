/*
 * Drives the update window's content: construction starts the version check, whose answer either
 * offers the update or closes the window, and a download can start only once the update is
 * offered. Version, notes address and progress are read from the shared
 * Corvanta::UpdateController, whose signals are relayed to QML. Every way of closing from here
 * goes through CloseUpdateWindowLater, which queues the holder's `released` callback.
 */
#include "UpdateViewController.h"

#include "services/AppToast.h"
#include "services/Version.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Diagnostics.h>
#include <Corvanta/Logger.h>
#include <Corvanta/UpdateController.h>

#include <QTimer>

namespace {

constexpr int PackagedInstallerExitDelayMs = 1000;

void ShowToast(Toast::Type type, const char *message)
{
    ShowAppToast(type, {}, message);
}

} // namespace

// After the window's own event handling has returned: the window goes with the request, and this
// controller with it.
void UpdateViewController::CloseUpdateWindowLater()
{
    // The lambda carries its own copy of `released` and is handed to the application object, so it
    // does not need this controller to be alive when it runs.
    RunOnThreadOf(
        QCoreApplication::instance(),
        [release = released] {
            if (release)
                release();
        },
        HandOffTiming::Later);
}

UpdateViewController::UpdateViewController(QQuickItem *parent) : QQuickItem(parent)
{
    auto updates = Corvanta::UpdateController::Instance();
    connect(updates.get(), &Corvanta::UpdateController::LatestVersionChanged, this,
            &UpdateViewController::LatestVersionChanged);
    // The notes address changes with the latest version, so one signal refreshes both properties.
    connect(updates.get(), &Corvanta::UpdateController::LatestVersionChanged, this,
            &UpdateViewController::ReleaseNotesUrlChanged);
    // Answered on the GUI thread once the window exists: closing it takes the lock its creation holds.
    ThenOnThreadOf(this, updates->CheckForUpdate(), [this](bool newerVersionExists) {
        // Read when the answer arrives: during construction the flag is still false, and
        // UpdateModal sets it once the content exists.
        if (!newerVersionExists && !forceUpdate) {
            CloseUpdateWindowLater();
            return;
        }
        offered = true;
        emit OfferedChanged();
    }).onFailed(this, [this] {
        LOG(Corvanta::Logger::Error, "Updater", "Update check failed");
        CloseUpdateWindowLater();
    });
}

void UpdateViewController::SetForceUpdate(bool force)
{
    if (force == forceUpdate)
        return;
    forceUpdate = force;
    emit ForceUpdateChanged();
}

QString UpdateViewController::GetCurrentVersion() const
{
    return QString::fromLatin1(Version::Number());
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
    // Type 2 with a package identity, 1 without; it selects the download here and the timing of
    // the exit in RunDownloadedInstaller.
    const int installerType = Corvanta::HasPackageIdentity() ? 2 : 1;
    auto updates = Corvanta::UpdateController::Instance();
    // Left connected, an earlier request's handlers would run the installer a second time for one
    // finished download.
    for (const auto &connection : std::as_const(downloadConnections))
        disconnect(connection);
    downloadConnections = {
        connect(updates.get(), &Corvanta::UpdateController::DownloadProgressChanged, this,
                &UpdateViewController::DownloadProgressChanged),
        connect(updates.get(), &Corvanta::UpdateController::DownloadFinished, this,
                [this, installerType] { RunDownloadedInstaller(installerType); }),
        connect(updates.get(), &Corvanta::UpdateController::DownloadFailed, this,
                [] { ShowToast(Toast::Type::Error, "Failed to download update"); }),
    };
    // Started after the connections are made, so that even an immediate finish or failure is
    // heard.
    updates->DownloadInstaller(static_cast<Corvanta::UpdateController::InstallerType>(installerType));
    ShowToast(Toast::Type::Info, "Downloading update");
}

void UpdateViewController::RunDownloadedInstaller(int installerType)
{
    // On failure the window stays open and `offered` stays true, so the download can be requested
    // again.
    if (!Corvanta::UpdateController::Instance()->RunInstaller()) {
        ShowToast(Toast::Type::Error, "Failed to start update");
        return;
    }
    ShowToast(Toast::Type::Success, "Update downloaded");
    const auto closeAndQuit = [this] {
        CloseUpdateWindowLater();
        RunOnThreadOf(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, HandOffTiming::Later);
    };
    // Type 1 quits at once; type 2 waits 1000 ms first, and the timer is dropped if this
    // controller ends before then.
    if (installerType == 1)
        closeAndQuit();
    else
        QTimer::singleShot(PackagedInstallerExitDelayMs, this, closeAndQuit);
}

void UpdateViewController::storeSkipVersion()
{
    Corvanta::UpdateController::Instance()->SkipLatestVersion();
    CloseUpdateWindowLater();
}

// Unlike storeSkipVersion, this records nothing about the version.
void UpdateViewController::closeUpdater()
{
    CloseUpdateWindowLater();
}
