#pragma once

#include "Corvanta/Network/TransferGuard.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace Corvanta {

// Newer releases of the client. The update feed (a JSON document at the address of the setting
// "Update.FeedURL": https, or plain http to this machine only) names the latest version, its release
// notes and its installer with the installer's SHA-256 and size; without a feed the service's own
// announcement names the version only. A downloaded installer runs only once its size and digest match.
class UpdateController : public QObject {
    Q_OBJECT
public:
    enum InstallerType {
        Unpackaged = 1,
        Packaged = 2,
    };

    static std::shared_ptr<UpdateController> Instance();

    // True when a newer version than this build exists and the user has not skipped it; a failed
    // check finishes the future with an exception.
    QFuture<bool> CheckForUpdate();
    QString GetLatestVersion() const;
    QString GetReleaseNotesURL() const;
    // The release notes of any version, as the service keeps them (the About window shows this build's).
    static QString ReleaseNotesUrlOf(const QString &version);
    // What a release-notes request of an update window keeps to, as the feed's does: its size, an
    // overall time-out, and redirects only to https or to this machine.
    static Network::TransferLimits DocumentRequestLimits();
    // 0 before a download and after a failed one, 1 once the installer is downloaded and verified.
    double GetDownloadProgress() const;
    // Downloads the latest installer on the core's threads, straight into a file of the user's own
    // updates folder (0700) and hashing it on the way; reports through the signals. A second request
    // while one runs is ignored. An installer larger than the feed says is cut off and fails; every
    // request gives up when the server does not answer or stops sending.
    void DownloadInstaller(InstallerType type);
    // Ends a running download as a failure, soon; nothing of it is kept.
    void CancelDownload();
    // Why the last download failed ("... stall time-out: no data from host for 10 s"); empty before.
    QString GetLastDownloadFailure() const;
    // Starts the verified installer; false when there is none or it cannot be started.
    bool RunInstaller();
    // Later checks stay quiet about the latest version.
    void SkipLatestVersion();

signals:
    void LatestVersionChanged();
    void DownloadProgressChanged();
    void DownloadFinished();
    void DownloadFailed();

private:
    struct Release {
        QString version;
        QString releaseNotesUrl;
        QString installerUrl;
        QString installerSha256;
        qint64 installerSize = -1;
    };

    UpdateController() = default;
    Release FetchLatestRelease() const;
    void SetLatestRelease(const Release &release);
    void SetDownloadProgress(double progress);
    void Download(Release release);

    mutable std::mutex mutex;
    std::optional<Release> latest;
    QString installerPath;
    QString lastFailure;
    std::atomic<bool> cancelRequested{false};
    std::atomic<double> downloadProgress{0};
    std::atomic<bool> downloading{false};
};

// -1, 0 or 1 as a is older than, equal to or newer than b ("4.2.10" is newer than "4.2.9").
int CompareVersions(const QString &a, const QString &b);

} // namespace Corvanta
