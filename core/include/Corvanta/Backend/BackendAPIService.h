#pragma once

#include "Corvanta/Configuration.h"

#include <QObject>

#include <memory>
#include <mutex>
#include <optional>

namespace Corvanta::Backend {

// The service's web API. The connection in force is the saved one ("HostServer", "HostPort"),
// unless a caller overrode it for this run.
class BackendAPIService : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<BackendAPIService> Instance();

    Configuration::ConnectionInfo GetConnectionInfo() const;
    std::string GetHostname() const;
    // For this run only; nothing is saved.
    void OverrideConnectionInfo(const Configuration::ConnectionInfo &info);
    // For this run only when temporary, else as the new default. Changing the host forgets the
    // sign-in tokens of the previous host so that they are never sent to another server.
    void SaveConnectionInfo(const Configuration::ConnectionInfo &info, bool isTemporary);
    bool IsTemporaryConnectionInfo() const;

    static constexpr auto DefaultHost = "app.corvanta.example";
    static constexpr auto DefaultPort = "443";

signals:
    // The back end refuses this client version: the update window must be shown.
    void ForceUpdate();
    // The stored sign-in is no longer accepted.
    void CredentialsExpired();

private:
    BackendAPIService() = default;
    void ForgetCredentialsIfHostChanges(const std::string &newHost);

    mutable std::mutex mutex;
    std::optional<Configuration::ConnectionInfo> overridden;
};

} // namespace Corvanta::Backend
