#include "Corvanta/Backend/Auth0Service.h"

#include "Backend/WebSignIn.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Logger.h"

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

void Auth0Service::SetWebDelegate(std::weak_ptr<AuthWebDelegate> newDelegate)
{
    std::lock_guard lock(mutex);
    webDelegate = std::move(newDelegate);
}

std::shared_ptr<AuthWebDelegate> Auth0Service::GetWebDelegate() const
{
    std::lock_guard lock(mutex);
    return webDelegate.lock();
}

std::string Auth0Service::GetDomain() const
{
    return Configuration::GetPropertyString(Settings::SignInDomain, DefaultDomain);
}

// A callback is any link whose query carries both a code and a state, whatever its scheme, host
// or path: "corvanta://callback?code=…&state=…" as much as the web host's "/callback?code=…&state=…".
std::string Auth0Service::ParseAuthorizationCode(const QUrl &link)
{
    const QUrlQuery query(link);
    if (!query.hasQueryItem("state"))
        return {};
    return query.queryItemValue("code", QUrl::FullyDecoded).toStdString();
}

std::string Auth0Service::ParseAuthorizationState(const QUrl &link)
{
    const QUrlQuery query(link);
    if (!query.hasQueryItem("code"))
        return {};
    return query.queryItemValue("state", QUrl::FullyDecoded).toStdString();
}

bool Auth0Service::AuthorizationCodeReceived(const std::string &code, const std::string &state)
{
    if (WebSignIn::Complete(code, state))
        return true;
    LOG(Logger::Warning, "Auth", "A sign-in callback arrived that belongs to no sign-in in progress");
    emit UnexpectedAuthorizationCode();
    return false;
}

bool Auth0Service::HasPendingAuthorization() const
{
    return WebSignIn::IsPending();
}

} // namespace Corvanta::Backend
