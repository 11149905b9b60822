#include "Corvanta/Backend/Auth0Service.h"

#include "Corvanta/Backend/CredentialStore.h"

#include <QUrl>
#include <QUrlQuery>

namespace Corvanta::Backend {

void Auth0Delegate::Auth0UniversalLogin(const std::string &, const std::string &, const std::optional<std::string> &) {}
void Auth0Delegate::Auth0StartPasswordless(const std::string &) {}
void Auth0Delegate::Auth0PasswordlessLogin(const std::string &, const std::string &, const std::string &,
                                           const std::string &) {}
void Auth0Delegate::Auth0VerifyMFA(const std::string &, const std::string &) {}
void Auth0Delegate::Auth0RenewCredentials(const std::string &, const std::string &, const std::string &) {}
void Auth0Delegate::Auth0LoadCredentials() {}
void Auth0Delegate::Auth0StoreCredentials(const Credentials &credentials)
{
    CredentialStore::Store(credentials);
}
void Auth0Delegate::Auth0ClearCredentials()
{
    CredentialStore::Clear();
}
void Auth0Delegate::LegacySSOAuthentication(const LegacySSOParameters &) {}

std::shared_ptr<Auth0Service> Auth0Service::Instance()
{
    static std::shared_ptr<Auth0Service> instance(new Auth0Service);
    return instance;
}

void Auth0Service::SetDelegate(std::weak_ptr<Auth0Delegate> newDelegate)
{
    std::lock_guard lock(mutex);
    delegate = std::move(newDelegate);
}

std::shared_ptr<Auth0Delegate> Auth0Service::GetDelegate() const
{
    std::lock_guard lock(mutex);
    return delegate.lock();
}

std::string Auth0Service::ParseAuthorizationCode(const QUrl &link)
{
    const QUrlQuery query(link);
    if (!query.hasQueryItem("state"))
        return {};
    return query.queryItemValue("code", QUrl::FullyDecoded).toStdString();
}

} // namespace Corvanta::Backend
