// Placeholders until the demo service answers sign-in: every request fails plainly.
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/Auth0Service.h"
#include "Corvanta/Backend/AuthWebDelegate.h"
#include "Corvanta/Backend/AuthenticationProvider.h"
#include "Corvanta/Backend/BackendAPIService.h"
#include "Corvanta/Exceptions.h"

namespace Corvanta::Backend {
namespace {
// Built anew for each request and handed over inside a failed future, so callers meet the failure
// where they read the result and not as a throw from the call itself.
Exception NotAvailable()
{
    return Exception("Sign-in is not available", "not_available", 501);
}
} // namespace

AuthWebDelegate::AuthWebDelegate() = default;
AuthWebDelegate::~AuthWebDelegate() = default;

QFuture<AccountInfoEntity> AccountService::LogIn(const std::optional<std::string> &)
{
    return Async::MakeFailedFuture<AccountInfoEntity>(NotAvailable());
}
QFuture<AccountInfoEntity> AccountService::SignUp()
{
    return Async::MakeFailedFuture<AccountInfoEntity>(NotAvailable());
}
QFuture<void> AccountService::StartPasswordless(const std::string &)
{
    return Async::MakeFailedFuture<void>(NotAvailable());
}
QFuture<AccountInfoEntity> AccountService::LogInPasswordless(const std::string &, const std::string &)
{
    return Async::MakeFailedFuture<AccountInfoEntity>(NotAvailable());
}
// Empty means that no address is remembered, so a caller has nothing to fill in.
std::string AccountService::GetLastLoggedEmail() const
{
    return {};
}
QFuture<AccountInfoEntity> AccountService::SetDisplayName(const std::string &)
{
    return Async::MakeFailedFuture<AccountInfoEntity>(NotAvailable());
}
QFuture<void> AccountService::Delete()
{
    return Async::MakeFailedFuture<void>(NotAvailable());
}
QFuture<void> AccountService::CheckMFAState()
{
    return Async::MakeFailedFuture<void>(NotAvailable());
}
QFuture<bool> AccountService::VerifyRoomMFA(const std::string &, const std::string &)
{
    return Async::MakeFailedFuture<bool>(NotAvailable());
}
// Works on the cached account alone and at once: there is no future to wait for, and an empty
// optional stands for nobody signed in.
void AccountService::LogOut()
{
    SetAccountInfo(std::nullopt);
}

// Only a weak reference is kept, so whoever registers the delegate must keep it alive. The mutex
// pairs with GetWebDelegate, which may run on another thread.
void Auth0Service::SetWebDelegate(std::weak_ptr<AuthWebDelegate> newDelegate)
{
    std::lock_guard lock(mutex);
    webDelegate = std::move(newDelegate);
}
// Null when no delegate was set or its owner has let it go. The caller's shared pointer keeps the
// delegate alive while it is used, after the lock is released.
std::shared_ptr<AuthWebDelegate> Auth0Service::GetWebDelegate() const
{
    std::lock_guard lock(mutex);
    return webDelegate.lock();
}
std::string Auth0Service::GetDomain() const
{
    return "login.corvanta.example";
}
// The URL is not looked at. WebSignIn's Take matches no sign-in to an empty state.
std::string Auth0Service::ParseAuthorizationState(const QUrl &)
{
    return {};
}
// Whatever the code and state, the signal goes out before the return, so directly connected slots
// have run by then; false tells HandleVisitedUrl that the URL was not taken.
bool Auth0Service::AuthorizationCodeReceived(const std::string &, const std::string &)
{
    emit UnexpectedAuthorizationCode();
    return false;
}
bool Auth0Service::HasPendingAuthorization() const
{
    return false;
}

QFuture<bool> BackendAPIService::ShouldUseSSO(const std::string &) const
{
    return Async::MakeFailedFuture<bool>(NotAvailable());
}
QFuture<void> BackendAPIService::RequestMFAActivation() const
{
    return Async::MakeFailedFuture<void>(NotAvailable());
}
QFuture<void> BackendAPIService::RequestMFADeactivation() const
{
    return Async::MakeFailedFuture<void>(NotAvailable());
}
QFuture<void> BackendAPIService::RequestPasswordReset() const
{
    return Async::MakeFailedFuture<void>(NotAvailable());
}

// Tells only that an access token is there, not that the service still accepts it.
bool AuthenticationProvider::IsLoggedIn() const
{
    return GetAccessToken().has_value();
}

} // namespace Corvanta::Backend
