#include "UpdaterNetworkAccess.h"

#include <Corvanta/Logger.h>
#include <Corvanta/Network/TransferGuard.h>

namespace {

// The release notes are a small JSON document.
constexpr qint64 MaxDocumentBytes = 1024 * 1024;

} // namespace

QNetworkAccessManager *UpdaterNetworkAccess::create(QObject *parent)
{
    auto *manager = new Corvanta::Network::GuardedNetworkAccessManager({.maxBytes = MaxDocumentBytes}, parent);
    QObject::connect(manager, &Corvanta::Network::GuardedNetworkAccessManager::RequestFailed, manager,
                     [](const QUrl &url, const QString &failure) {
                         qWarning("Request for %s failed: %s",
                                  Corvanta::Logger::Redacted(url.toDisplayString().toStdString()).c_str(),
                                  qPrintable(failure));
                     });
    return manager;
}
