/*
 * Finds, downloads and starts updates. CheckForUpdate stores the release it fetched,
 * DownloadInstaller works on a copy of that release in the background, and RunInstaller starts the
 * file that a successful download left, so the calls belong in that order. The mutex guards the
 * stored release, the last failure and the installer's path. The progress, the cancel request and
 * the mark of a running download are atomics, and the signals are emitted without the mutex held.
 */
#include "Corvanta/UpdateController.h"

#include "Backend/UpdateBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Corvanta/PrivateFiles.h"
#include "Corvanta/SavedFiles.h"
#include "Update/HttpGet.h"

#include <Corvanta/BuildInfo.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace Corvanta {

namespace {

constexpr auto UpdateControllerCategory = "Updater";

// Status 0, since the fault lies in the content and not in the HTTP answer.
[[noreturn]] void FailFeed(const std::string &why)
{
    throw HTTP::Exception("Malformed update feed: " + why, 0);
}

QString FeedUrl()
{
    // Empty when nothing is configured, which makes FetchLatestRelease ask the backend instead.
    return QString::fromStdString(Configuration::GetPropertyString(Settings::UpdateFeedURL, {}));
}

// Only a plain file name of the address is kept: nothing of it can reach another folder.
QString InstallerFileName(const QUrl &url)
{
    const QString name = QFileInfo(url.path()).fileName();
    // The first character must be a letter or digit, which rules out "..", hidden files and names
    // that look like options. "Setup-2.1.exe" is kept, while "my setup.exe" has a space and gets
    // the fixed name.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,100}$"));
    return safe.match(name).hasMatch() ? name : QStringLiteral("CorvantaInstaller");
}

} // namespace

std::shared_ptr<UpdateController> UpdateController::Instance()
{
    static std::shared_ptr<UpdateController> instance(new UpdateController);
    return instance;
}

// Falls back in steps: the release found by a check, then the version the backend announced, then
// the running build. The result is therefore also filled before any check.
QString UpdateController::GetLatestVersion() const
{
    {
        std::lock_guard lock(mutex);
        if (latest)
            return latest->version;
    }
    // Reached with the mutex released, so the backend is not called under it.
    const auto announced = Backend::GetUpdateBackend().GetAnnouncedVersion();
    return announced ? QString::fromStdString(*announced) : QString::fromLatin1(Build::Version);
}

QString UpdateController::ReleaseNotesUrlOf(const QString &version)
{
    return QString::fromStdString(Backend::GetUpdateBackend().GetReleaseNotesUrl(version.toStdString()));
}

Network::TransferLimits UpdateController::DocumentRequestLimits()
{
    return Update::DocumentLimits();
}

QString UpdateController::GetReleaseNotesURL() const
{
    std::lock_guard lock(mutex);
    // Stays empty until a check has stored a release.
    return latest ? latest->releaseNotesUrl : QString();
}

double UpdateController::GetDownloadProgress() const
{
    return downloadProgress.load();
}

QString UpdateController::GetLastDownloadFailure() const
{
    std::lock_guard lock(mutex);
    return lastFailure;
}

QFuture<bool> UpdateController::CheckForUpdate()
{
    // The task holds a shared pointer, so the controller outlives a check that is still running.
    return Async::Run([self = Instance()] {
        const Release release = self->FetchLatestRelease();
        self->SetLatestRelease(release);
        const QString skipped =
            QString::fromStdString(Configuration::GetPropertyString(Settings::UpdateSkippedVersion, {}));
        // The release is stored even when the answer is false. Only the exact skipped version is
        // held back; a newer one is offered again.
        return CompareVersions(release.version, QString::fromLatin1(Build::Version)) > 0 && release.version != skipped;
    });
}

UpdateController::Release UpdateController::FetchLatestRelease() const
{
    const QString feedUrl = FeedUrl();
    if (feedUrl.isEmpty()) {
        const auto fetched = Backend::GetUpdateBackend().FetchLatestVersion();
        const QString version = fetched ? QString::fromStdString(*fetched) : QString::fromLatin1(Build::Version);
        // No installer address or digest and a size of -1: Download refuses such a release, so
        // this path can announce an update but not fetch it.
        return {version, ReleaseNotesUrlOf(version), {}, {}, -1};
    }
    const QJsonDocument document = QJsonDocument::fromJson(Update::HttpGet(QUrl(feedUrl)));
    // Text that is not JSON parses to a null document and ends here as well.
    if (!document.isObject())
        FailFeed("not a JSON object");
    const QJsonObject feed = document.object();
    Release release;
    release.version = feed.value(QStringLiteral("version")).toString();
    if (release.version.isEmpty())
        FailFeed("no version");
    release.releaseNotesUrl = feed.value(QStringLiteral("releaseNotesUrl")).toString();
    const QJsonObject installer = feed.value(QStringLiteral("installer")).toObject();
    release.installerUrl = installer.value(QStringLiteral("url")).toString();
    // Lower case, because Download's pattern and the hex form of the computed digest both use it.
    release.installerSha256 = installer.value(QStringLiteral("sha256")).toString().toLower();
    // A missing or non-integer size becomes -1, which Download rejects.
    release.installerSize = installer.value(QStringLiteral("size")).toInteger(-1);
    return release;
}

void UpdateController::SetLatestRelease(const Release &release)
{
    {
        std::lock_guard lock(mutex);
        latest = release;
    }
    // Emitted after the lock is released: a directly connected slot may call GetLatestVersion,
    // which takes the same mutex.
    emit LatestVersionChanged();
}

void UpdateController::SetDownloadProgress(double progress)
{
    // The exchange returns the former value, so setting the same progress again emits nothing.
    if (downloadProgress.exchange(progress) != progress)
        emit DownloadProgressChanged();
}

void UpdateController::DownloadInstaller(InstallerType)
{
    // Reads and sets the mark in one step, so of two simultaneous calls only one starts a
    // download; the other returns without a signal.
    if (downloading.exchange(true))
        return;
    // Clears a request left from an earlier download. This comes before the task starts, so that a
    // cancel made during the new download is not wiped out.
    cancelRequested = false;
    std::optional<Release> release;
    {
        std::lock_guard lock(mutex);
        // A copy, so that a check finishing meanwhile cannot change the address, size or digest of
        // the download in progress.
        release = latest;
    }
    Async::Run([self = Instance(), release] {
        try {
            if (!release)
                throw HTTP::Exception("No update to download", 0);
            self->Download(*release);
            // Cleared before the signal, so that a slot may start another download straight away.
            self->downloading = false;
            emit self->DownloadFinished();
        } catch (const std::exception &failure) {
            LOG(Logger::Error, UpdateControllerCategory, "Update download failed: %s", failure.what());
            {
                std::lock_guard lock(self->mutex);
                // Stored before DownloadFailed is emitted, so that a slot can read the reason with
                // GetLastDownloadFailure.
                self->lastFailure = QString::fromUtf8(failure.what());
            }
            // Nothing is downloading any more: the views drop their progress and offer the update again.
            self->SetDownloadProgress(0);
            self->downloading = false;
            emit self->DownloadFailed();
        }
    });
}

// Returns only when the verified installer is in place; every failure leaves as an exception,
// which DownloadInstaller turns into the failure signal.
void UpdateController::Download(Release release)
{
    static const QRegularExpression sha256(QStringLiteral("^[0-9a-f]{64}$"));
    // Checked before any request or file is made: without a size and a full digest of 64 hex
    // digits there is nothing to verify the file against.
    if (release.installerUrl.isEmpty() || !sha256.match(release.installerSha256).hasMatch() || release.installerSize <= 0)
        throw HTTP::Exception("The update feed names no verifiable installer", 0);
    const QUrl url(release.installerUrl);

    // Only this user may enter the folder: nobody else can swap the installer between its check and its start.
    const QString folder = QString::fromStdString(Configuration::GetFileLocation()) + QStringLiteral("/updates");
    if (!PrivateFiles::EnsureDataFolder(folder))
        throw HTTP::Exception("The installer cannot be kept: the updates folder is not the user's own", 0);
    const QString path = folder + QLatin1Char('/') + InstallerFileName(url);
    // Written beside its final name and renamed into place only once it is verified; a download that
    // fails leaves nothing behind.
    SavedFiles::WholeFileWriter file(path);
    // Always throws, so no code after a call to it runs.
    const auto failSaving = [&file] {
        throw HTTP::Exception("The installer could not be saved: " + file.Error().toStdString(), 0);
    };
    if (!file.Open())
        failSaving();
    QCryptographicHash digest(QCryptographicHash::Sha256);
    qint64 received = 0;
    try {
        Update::HttpFetch(
            url, Update::InstallerLimits(release.installerSize),
            [&](const QByteArray &piece) {
                // Counting, hashing and writing happen in one pass, so the installer is never held
                // whole in memory. A failed write returns false, which makes HttpFetch end the
                // transfer.
                received += piece.size();
                digest.addData(piece);
                return file.Write(piece);
            },
            [this](qint64 bytes, qint64 total) {
                // 1 is kept for the verified installer.
                if (total > 0)
                    SetDownloadProgress(std::min(0.99, double(bytes) / double(total)));
            },
            &cancelRequested);
    } catch (const HTTP::Exception &) {
        // A disk that filled up is why, not the transfer that it ended.
        if (!file.Error().isEmpty())
            failSaving();
        throw;
    }
    // A body shorter than the feed promised is reported as such instead of as a wrong digest.
    if (received != release.installerSize)
        throw HTTP::Exception("The installer's size does not match the update feed", 0);
    if (digest.result().toHex() != release.installerSha256.toLatin1())
        throw HTTP::Exception("The installer's digest does not match the update feed", 0);
    // The owner needs the execute permission to start the file on Unix-like systems. It is set
    // before Commit, so the file does not appear under its final name without it.
    file.SetPermissions(SavedFiles::OwnerOnly | QFileDevice::ExeOwner);
    // The digest is of what came in: only a file that holds every byte of it goes in place and is run.
    if (!file.Commit())
        failSaving();
    {
        // The path is published only after Commit, so RunInstaller cannot pick up a file that
        // failed its checks.
        std::lock_guard lock(mutex);
        installerPath = path;
    }
    // Comes after the path is set: whoever reacts to full progress can already call RunInstaller.
    SetDownloadProgress(1);
}

void UpdateController::CancelDownload()
{
    // Only leaves a request; HttpFetch notices it at its next check, about every 100 ms, and the
    // download then ends through DownloadFailed. With no download running it has no effect, since
    // the next start clears it.
    cancelRequested = true;
}

bool UpdateController::RunInstaller()
{
    QString path;
    {
        std::lock_guard lock(mutex);
        path = installerPath;
    }
    // No download has been completed by this object yet.
    if (path.isEmpty())
        return false;
    // Detached, so the installer keeps running after this application exits. True says only that
    // it was started, not that it succeeded.
    const bool started = QProcess::startDetached(path, {});
    if (!started)
        LOG(Logger::Error, UpdateControllerCategory, "The installer could not be started");
    return started;
}

void UpdateController::SkipLatestVersion()
{
    // Saves the version that GetLatestVersion gives now; CheckForUpdate compares later releases
    // with it.
    Configuration::SetPropertyString(Settings::UpdateSkippedVersion, GetLatestVersion().toStdString());
}

// Compares part by part as numbers, so 1.10 is newer than 1.9, which a text comparison would get
// wrong. Returns -1, 0 or 1.
int CompareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split('.');
    const QStringList right = b.split('.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // Missing parts count as 0, which makes 2.0 equal to 2.0.0; so does a part that is not a
        // whole number.
        const int l = i < left.size() ? left[i].toInt() : 0;
        const int r = i < right.size() ? right[i].toInt() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

} // namespace Corvanta
