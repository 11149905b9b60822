#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The update window's content: the latest version and its release notes, and the user's answer:
// later, skip this version, or download and install it. Its toasts go to the application's main window;
// closing asks the window's holder, through the `released` its window sets, to let the window go.
class UpdateViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool forceUpdate READ IsForceUpdate WRITE SetForceUpdate NOTIFY ForceUpdateChanged)
    Q_PROPERTY(QString currentVersion READ GetCurrentVersion CONSTANT)
    Q_PROPERTY(QString latestVersion READ GetLatestVersion NOTIFY LatestVersionChanged)
    Q_PROPERTY(QString releaseNotesUrl READ GetReleaseNotesUrl NOTIFY ReleaseNotesUrlChanged)
    Q_PROPERTY(double downloadProgress READ GetDownloadProgress NOTIFY DownloadProgressChanged)
    // Whether the window offers the update: only once its own check has ended with a version newer than
    // this build's (any version when forced). Until then it offers nothing.
    Q_PROPERTY(bool offered READ IsOffered NOTIFY OfferedChanged)
public:
    explicit UpdateViewController(QQuickItem *parent = nullptr);

    bool IsForceUpdate() const { return forceUpdate; }
    void SetForceUpdate(bool force);
    void SetReleased(std::function<void()> release) { released = std::move(release); }
    QString GetCurrentVersion() const;
    QString GetLatestVersion() const;
    QString GetReleaseNotesUrl() const;
    double GetDownloadProgress() const;
    bool IsOffered() const { return offered; }

    Q_INVOKABLE void downloadAndRunInstaller();
    Q_INVOKABLE void storeSkipVersion();
    Q_INVOKABLE void closeUpdater();

signals:
    void ForceUpdateChanged();
    void LatestVersionChanged();
    void ReleaseNotesUrlChanged();
    void DownloadProgressChanged();
    void OfferedChanged();

private:
    void RunDownloadedInstaller(int installerType);
    void CloseUpdateWindowLater();

    bool forceUpdate = false;
    bool offered = false;
    std::function<void()> released;
    // Of the download this window asked for; a new request replaces them.
    QList<QMetaObject::Connection> downloadConnections;
};
