/*
 * Answers the core's account calls by first passing the service operation's name to
 * DemoService::Answer and then handing the work to DemoSignIn, Accounts or AccountRequests. The
 * class holds no state of its own; sign-in attempts and account records are kept behind those
 * helpers. An exception from Answer ends the call before anything is looked up or changed, so
 * Answer has to stay the first step.
 */
#include "Demo/DemoAccountBackend.h"

#include "Demo/DemoAccountRequests.h"
#include "Demo/DemoAccounts.h"
#include "Demo/DemoService.h"
#include "Demo/DemoSignIn.h"

namespace Corvanta::Demo {

DemoAccountBackend &DemoAccountBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits.
    static auto *backend = new DemoAccountBackend;
    return *backend;
}

Backend::AccountInfoEntity DemoAccountBackend::LoadAccountInfo(const std::string &idToken)
{
    // These names follow the service's operations, not this class's methods, so renaming a method
    // must leave the string alone.
    DemoService::Instance().Answer("AccountService.LoadAccountInfo");
    // An unknown token throws in FindByToken, so ToEntity only sees a record that exists.
    return Accounts::ToEntity(Accounts::FindByToken(idToken));
}

std::string DemoAccountBackend::BeginWebSignIn(const std::string &state, const std::optional<std::string> &email, bool signUp)
{
    // Sign-up and log-in share one path; the flag picks the operation's name here and is passed on
    // as well.
    DemoService::Instance().Answer(signUp ? "AccountService.SignUp" : "AccountService.LogIn");
    return DemoSignIn::Instance().BeginWebSignIn(state, email, signUp);
}

void DemoAccountBackend::AbandonWebSignIn(const std::string &state)
{
    // Giving up a sign-in is not announced through Answer, unlike the other requests here.
    DemoSignIn::Instance().AbandonWebSignIn(state);
}

Backend::SignInGrant DemoAccountBackend::RedeemAuthorizationCode(const std::string &code, const std::string &state)
{
    DemoService::Instance().Answer("Auth0Service.AuthorizationCodeReceived");
    return DemoSignIn::Instance().RedeemAuthorizationCode(code, state);
}

void DemoAccountBackend::StartPasswordless(const std::string &email)
{
    DemoService::Instance().Answer("AccountService.StartPasswordless");
    DemoSignIn::Instance().StartPasswordless(email);
}

Backend::SignInGrant DemoAccountBackend::LogInPasswordless(const std::string &email, const std::string &code)
{
    DemoService::Instance().Answer("AccountService.LogInPasswordless");
    return DemoSignIn::Instance().LogInPasswordless(email, code);
}

bool DemoAccountBackend::ShouldUseSSO(const std::string &email)
{
    DemoService::Instance().Answer("BackendAPIService.ShouldUseSSO");
    // Looks only at the address's domain, so an address without an account gets an answer too.
    return Accounts::IsSsoEmail(email);
}

Backend::AccountInfoEntity DemoAccountBackend::SetDisplayName(const std::string &idToken, const std::string &name)
{
    DemoService::Instance().Answer("AccountService.SetDisplayName");
    return AccountRequests::SetDisplayName(idToken, name);
}

void DemoAccountBackend::DeleteAccount(const std::string &idToken)
{
    DemoService::Instance().Answer("AccountService.Delete");
    AccountRequests::Delete(idToken);
}

void DemoAccountBackend::CheckMFAState(const std::string &idToken)
{
    DemoService::Instance().Answer("AccountService.CheckMFAState");
    // Returning normally is the positive answer; an unknown token is reported by exception.
    AccountRequests::CheckMFAState(idToken);
}

bool DemoAccountBackend::VerifyMFA(const std::string &idToken, const std::string &roomHash, const std::string &code)
{
    DemoService::Instance().Answer("AccountService.VerifyRoomMFA");
    // False means that the code was not accepted; an unknown token, or an account without a second
    // factor, throws instead.
    return AccountRequests::VerifyMFA(idToken, roomHash, code);
}

void DemoAccountBackend::SendAccountEmail(const std::string &idToken, Backend::AccountEmail email)
{
    // The switch only chooses the operation's name; the mail and the account change follow below
    // for whichever kind was asked. A new kind needs a case here and in
    // AccountRequests::SendAccountEmail.
    switch (email) {
    case Backend::AccountEmail::MfaActivation:
        DemoService::Instance().Answer("BackendAPIService.RequestMFAActivation");
        break;
    case Backend::AccountEmail::MfaDeactivation:
        DemoService::Instance().Answer("BackendAPIService.RequestMFADeactivation");
        break;
    case Backend::AccountEmail::PasswordReset:
        DemoService::Instance().Answer("BackendAPIService.RequestPasswordReset");
        break;
    }
    AccountRequests::SendAccountEmail(idToken, email);
}

} // namespace Corvanta::Demo
