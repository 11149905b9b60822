#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"
#include "Corvanta/Backend/CredentialStore.h"

#include <optional>
#include <string>

namespace Corvanta::Backend {

// What a completed sign-in gives: the tokens the client keeps and the account they belong to.
struct SignInGrant {
    Credentials credentials;
    AccountInfoEntity account;
};

// The e-mails the service sends on the signed-in user's request.
enum class AccountEmail {
    MfaActivation,
    MfaDeactivation,
    PasswordReset,
};

// The user's side of the service: signing in and the signed-in account. Requests block for
// the answer and fail with Backend::Exception.
class AccountBackend {
public:
    virtual ~AccountBackend() = default;

    using OptionalAccount = std::optional<AccountInfoEntity>;

    virtual AccountInfoEntity LoadAccountInfo(const std::string &idToken) = 0;

    // Sign-in. A web sign-in is known by its state: the service shows its page at the returned address
    // and sends the browser to the callback link with a one-time code that only this state redeems.
    virtual std::string BeginWebSignIn(const std::string &state, const std::optional<std::string> &email,
                                       bool signUp) = 0;
    virtual void AbandonWebSignIn(const std::string &state) = 0;
    virtual SignInGrant RedeemAuthorizationCode(const std::string &code, const std::string &state) = 0;
    virtual void StartPasswordless(const std::string &email) = 0;
    virtual SignInGrant LogInPasswordless(const std::string &email, const std::string &code) = 0;
    virtual bool ShouldUseSSO(const std::string &email) = 0;

    // The signed-in user's account, named by the identity token of the sign-in.
    virtual AccountInfoEntity SetDisplayName(const std::string &idToken, const std::string &name) = 0;
    virtual void DeleteAccount(const std::string &idToken) = 0;
    virtual void CheckMFAState(const std::string &idToken) = 0;
    virtual bool VerifyMFA(const std::string &idToken, const std::string &roomHash, const std::string &code) = 0;
    virtual void SendAccountEmail(const std::string &idToken, AccountEmail email) = 0;
};

AccountBackend &GetAccountBackend();

} // namespace Corvanta::Backend
