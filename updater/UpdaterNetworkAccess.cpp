#include "UpdaterNetworkAccess.h"

#include <Corvanta/Logger.h>
#include <Corvanta/Network/TransferGuard.h>
#include <Corvanta/UpdateController.h>

QNetworkAccessManager *UpdaterNetworkAccess::create(QObject *parent)
{
    auto *manager = new Corvanta::Network::GuardedNetworkAccessManager(
        Corvanta::UpdateController::DocumentRequestLimits(), parent);
    QObject::connect(manager, &Corvanta::Network::GuardedNetworkAccessManager::RequestFailed, manager,
                     [](const QUrl &url, const QString &failure) {
                         qWarning("Request for %s failed: %s",
                                  Corvanta::Logger::Redacted(url.toDisplayString().toStdString()).c_str(),
                                  qPrintable(failure));
                     });
    return manager;
}
