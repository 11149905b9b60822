#include "Corvanta/Backend/BackendAPIService.h"

#include "Backend/AccountBackend.h"
#include "Backend/SignInSession.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AuthenticationProvider.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Diagnostics.h"
#include "Corvanta/Logger.h"

namespace Corvanta::Backend {

std::shared_ptr<BackendAPIService> BackendAPIService::Instance()
{
    static std::shared_ptr<BackendAPIService> instance(new BackendAPIService);
    return instance;
}

Configuration::ConnectionInfo BackendAPIService::GetConnectionInfo() const
{
    std::lock_guard lock(mutex);
    if (overridden)
        return *overridden;
    return {Configuration::GetPropertyString(Settings::HostServer, DefaultHost),
            Configuration::GetPropertyString(Settings::HostPort, DefaultPort), Diagnostics::GetUserAgent(), 2};
}

std::string BackendAPIService::GetHostname() const
{
    return GetConnectionInfo().hostname;
}

void BackendAPIService::OverrideConnectionInfo(const Configuration::ConnectionInfo &info)
{
    ForgetCredentialsIfHostChanges(info.hostname);
    std::lock_guard lock(mutex);
    overridden = info;
}

void BackendAPIService::SaveConnectionInfo(const Configuration::ConnectionInfo &info, bool isTemporary)
{
    ForgetCredentialsIfHostChanges(info.hostname);
    std::lock_guard lock(mutex);
    if (isTemporary) {
        overridden = info;
        return;
    }
    overridden.reset();
    Configuration::SetPropertyString(Settings::HostServer, info.hostname);
    Configuration::SetPropertyString(Settings::HostPort, info.port);
}

bool BackendAPIService::IsTemporaryConnectionInfo() const
{
    std::lock_guard lock(mutex);
    return overridden.has_value();
}

void BackendAPIService::ReloadConnectionConfig()
{
    if (!IsTemporaryConnectionInfo())
        return;
    ForgetCredentialsIfHostChanges(Configuration::GetPropertyString(Settings::HostServer, DefaultHost));
    std::lock_guard lock(mutex);
    overridden.reset();
}

std::shared_ptr<AuthenticationProvider> BackendAPIService::GetAuthProvider() const
{
    static const auto provider = std::make_shared<AuthenticationProvider>();
    return provider;
}

QFuture<bool> BackendAPIService::ShouldUseSSO(const std::string &email) const
{
    return Async::Run([email] { return GetAccountBackend().ShouldUseSSO(email); });
}

QFuture<void> BackendAPIService::RequestMFAActivation() const
{
    return Async::Run([] { GetAccountBackend().SendAccountEmail(SignedInIdToken(), AccountEmail::MfaActivation); });
}

QFuture<void> BackendAPIService::RequestMFADeactivation() const
{
    return Async::Run([] { GetAccountBackend().SendAccountEmail(SignedInIdToken(), AccountEmail::MfaDeactivation); });
}

QFuture<void> BackendAPIService::RequestPasswordReset() const
{
    return Async::Run([] { GetAccountBackend().SendAccountEmail(SignedInIdToken(), AccountEmail::PasswordReset); });
}

void BackendAPIService::ForgetCredentialsIfHostChanges(const std::string &newHost)
{
    if (newHost == GetHostname())
        return;
    LOG(Logger::Info, "Backend", "Server changes to %s; stored sign-in dropped", newHost.c_str());
    CredentialStore::Clear();
}

} // namespace Corvanta::Backend
