#include "GuardedQmlNetworkAccess.h"

#include <Corvanta/Logger.h>
#include <Corvanta/Network/TransferGuard.h>

#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>

namespace {

// Engines ask for managers on their loader threads too; making one touches no shared state.
class GuardedNetworkAccessFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager *create(QObject *parent) override
    {
        // A document the views fetch (release notes, thumbnails) follows a redirect only where the first
        // address could have been: https, or plain http to this machine.
        Corvanta::Network::TransferLimits limits;
        limits.redirectAllowed = Corvanta::Network::KeepsToHttpsOrThisMachine;
        auto *manager = new Corvanta::Network::GuardedNetworkAccessManager(limits, parent);
        QObject::connect(manager, &Corvanta::Network::GuardedNetworkAccessManager::RequestFailed, manager,
                         [](const QUrl &url, const QString &failure) {
                             const std::string address = Corvanta::Logger::Redacted(url.toDisplayString().toStdString());
                             LOG(Corvanta::Logger::Warning, "Network", "Request for %s failed: %s", address.c_str(),
                                 failure.toUtf8().constData());
                         });
        return manager;
    }
};

} // namespace

void UseGuardedNetworkAccess(QQmlEngine &engine)
{
    // The engine only borrows the factory, and engines live until the end of the process at most.
    static GuardedNetworkAccessFactory factory;
    engine.setNetworkAccessManagerFactory(&factory);
}
