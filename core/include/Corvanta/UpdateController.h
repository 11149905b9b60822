#pragma once

#include <QFuture>
#include <QObject>

#include <memory>

namespace Corvanta {

// Checks the service for a newer release of the client: the service names the latest version.
class UpdateController : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<UpdateController> Instance();

    // True when a newer version than this build exists and the user has not skipped it; a failed
    // check finishes the future with an exception.
    QFuture<bool> CheckForUpdate();
    QString GetLatestVersion() const;

signals:
    void LatestVersionChanged();

private:
    UpdateController() = default;
};

// -1, 0 or 1 as a is older than, equal to or newer than b ("4.2.10" is newer than "4.2.9").
int CompareVersions(const QString &a, const QString &b);

} // namespace Corvanta
