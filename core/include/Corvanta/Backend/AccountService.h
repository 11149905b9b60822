#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"

#include <QFuture>
#include <QObject>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvanta::Backend {

// The signed-in user's account; sign-in and account settings are added by their callers.
class AccountService : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<AccountService> Instance();

    // The account of the signed-in user as last loaded; empty when nobody is signed in.
    std::optional<AccountInfoEntity> GetAccountInfo() const;
    // Asks the back end for the signed-in user's account and caches it; fails when nobody is signed in.
    QFuture<AccountInfoEntity> LoadAccountInfo();
    // Web sign-in through the delegate registered with Auth0Service: opens the identity provider's page
    // (with the e-mail filled in when given) and completes with the account once the callback link
    // arrives. Fails with Backend::Exception when the page cannot be shown or the code is refused.
    QFuture<AccountInfoEntity> LogIn(const std::optional<std::string> &email);
    QFuture<AccountInfoEntity> SignUp();
    // Password-less (guest) sign-in: e-mails a six-digit code, then signs in with it. Wrong or
    // expired codes fail with Backend::Exception ("invalid_code", "expired_code").
    QFuture<void> StartPasswordless(const std::string &email);
    QFuture<AccountInfoEntity> LogInPasswordless(const std::string &email, const std::string &code);
    // The e-mail of the last successful sign-in on this machine; empty when none.
    std::string GetLastLoggedEmail() const;
    // Account settings of the signed-in user.
    QFuture<AccountInfoEntity> SetDisplayName(const std::string &name);
    // Deletes the signed-in user's account and signs out.
    QFuture<void> Delete();
    // Fails with Backend::Exception (code "mfa_required", 403) while the signed-in user has two-factor
    // authentication on and has not verified it in this sign-in.
    QFuture<void> CheckMFAState();
    // A time-based one-time code of the signed-in user, for the room `roomHash`; true when accepted.
    QFuture<bool> VerifyRoomMFA(const std::string &roomHash, const std::string &code);
    // Signs out: forgets the account, the stored tokens and the remembered e-mail stays. Done once the
    // account is forgotten here; the service is told on the way.
    QFuture<void> LogOut();

    // Finishes a legacy single-sign-on round trip that the web page completed.
    void LegacySSOLoginComplete(const std::string &token);

    // Replaces (or, with an empty value, forgets) the cached account.
    void SetAccountInfo(std::optional<AccountInfoEntity> account);

signals:
    // The cached account was replaced or forgotten (empty), on the thread that changed it.
    void AccountInfoChanged(const std::optional<Corvanta::Backend::AccountInfoEntity> &account);

private:
    AccountService() = default;

    mutable std::mutex mutex;
    std::optional<AccountInfoEntity> accountInfo;
};

} // namespace Corvanta::Backend
