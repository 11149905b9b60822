/*
 * Declares the demo's implementation of the core's account interface, a single shared object whose
 * methods take the identity token, e-mail address or sign-in state they need with each call, so
 * that nothing is remembered here between calls.
 */
#pragma once

#include "Backend/AccountBackend.h"

namespace Corvanta::Demo {

// The demo service's answers about signing in and the signed-in account (DemoAccountBackend.cpp).
class DemoAccountBackend final : public Backend::AccountBackend {
public:
    // The same object on every call; callers must not delete it.
    static DemoAccountBackend &Instance();

    Backend::AccountInfoEntity LoadAccountInfo(const std::string &idToken) override;
    std::string BeginWebSignIn(const std::string &state, const std::optional<std::string> &email,
                               bool signUp) override;
    void AbandonWebSignIn(const std::string &state) override;
    Backend::SignInGrant RedeemAuthorizationCode(const std::string &code, const std::string &state) override;
    void StartPasswordless(const std::string &email) override;
    Backend::SignInGrant LogInPasswordless(const std::string &email, const std::string &code) override;
    bool ShouldUseSSO(const std::string &email) override;
    Backend::AccountInfoEntity SetDisplayName(const std::string &idToken, const std::string &name) override;
    void DeleteAccount(const std::string &idToken) override;
    void CheckMFAState(const std::string &idToken) override;
    // Returns false just for a code that is not accepted; other failures are thrown.
    bool VerifyMFA(const std::string &idToken, const std::string &roomHash, const std::string &code) override;
    void SendAccountEmail(const std::string &idToken, Backend::AccountEmail email) override;

private:
    // Private, so that Instance() is the way to obtain the object.
    DemoAccountBackend() = default;
};

} // namespace Corvanta::Demo
