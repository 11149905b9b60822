#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The updater's update view: the core's update state as properties, the check started as soon as the
// view exists, and the user's answers: later, skip this version, or download and install. Holds no
// update state of its own; every read asks the core again.
class UpdateViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool forceUpdate READ IsForceUpdate CONSTANT)
    Q_PROPERTY(QString currentVersion READ GetCurrentVersion CONSTANT)
    Q_PROPERTY(QString latestVersion READ GetLatestVersion NOTIFY LatestVersionChanged)
    Q_PROPERTY(QString releaseNotesUrl READ GetReleaseNotesUrl NOTIFY ReleaseNotesUrlChanged)
    Q_PROPERTY(double downloadProgress READ GetDownloadProgress NOTIFY DownloadProgressChanged)
    // Whether the window offers the update: only once the check has ended with a version newer than
    // this build's (any version when forced). Until then it offers nothing.
    Q_PROPERTY(bool offered READ IsOffered NOTIFY OfferedChanged)
    // What went wrong with the last download or installer start, for the window; empty when nothing did.
    Q_PROPERTY(QString failureNotice READ GetFailureNotice NOTIFY FailureNoticeChanged)
public:
    // The process's exit codes: an answered offer, or a check that could not be made.
    static constexpr int ClosedExitCode = 0;
    static constexpr int CheckFailedExitCode = 1;

    explicit UpdateViewController(QQuickItem *parent = nullptr);

    bool IsForceUpdate() const { return forceUpdate; }
    QString GetCurrentVersion() const;
    QString GetLatestVersion() const;
    QString GetReleaseNotesUrl() const;
    double GetDownloadProgress() const;
    bool IsOffered() const { return offered; }
    QString GetFailureNotice() const { return failureNotice; }

    Q_INVOKABLE void downloadAndRunInstaller();
    Q_INVOKABLE void storeSkipVersion() const;
    Q_INVOKABLE void closeUpdater() const;

signals:
    void LatestVersionChanged();
    void ReleaseNotesUrlChanged();
    void DownloadProgressChanged();
    void OfferedChanged();
    void FailureNoticeChanged();
    // The updater is done; main leaves the event loop with this code. Always emitted from the event
    // loop, even when asked for before it runs.
    void QuitRequested(int exitCode) const;

private slots:
    void HandleDownloadedInstaller();

private:
    void QuitLater(int exitCode) const;
    void SetFailureNotice(const QString &notice);

    bool forceUpdate = false;
    bool offered = false;
    QString failureNotice;
};
