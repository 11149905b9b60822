#include "Corvanta/Backend/AccountService.h"

#include "Backend/AccountBackend.h"
#include "Backend/SignInSession.h"
#include "Backend/WebSignIn.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"

namespace Corvanta::Backend {

std::optional<AccountInfoEntity> AccountService::GetAccountInfo() const
{
    std::lock_guard lock(mutex);
    return accountInfo;
}

QFuture<AccountInfoEntity> AccountService::LoadAccountInfo()
{
    return Async::Run([self = Instance()] {
        AccountInfoEntity account = GetAccountBackend().LoadAccountInfo(SignedInIdToken());
        self->SetAccountInfo(account);
        return account;
    });
}

QFuture<AccountInfoEntity> AccountService::LogIn(const std::optional<std::string> &email)
{
    return WebSignIn::Begin(email, false);
}

QFuture<AccountInfoEntity> AccountService::SignUp()
{
    return WebSignIn::Begin(std::nullopt, true);
}

QFuture<void> AccountService::StartPasswordless(const std::string &email)
{
    return Async::Run([email] {
        GetAccountBackend().StartPasswordless(email);
        LOG(Logger::Info, "Auth", "A sign-in code was e-mailed");
    });
}

QFuture<AccountInfoEntity> AccountService::LogInPasswordless(const std::string &email, const std::string &code)
{
    return Async::Run([email, code] { return AdoptSignIn(GetAccountBackend().LogInPasswordless(email, code)); });
}

std::string AccountService::GetLastLoggedEmail() const
{
    return Configuration::GetPropertyString(Settings::LastLoggedEmail, {});
}

QFuture<AccountInfoEntity> AccountService::SetDisplayName(const std::string &name)
{
    return Async::Run([self = Instance(), name] {
        AccountInfoEntity account = GetAccountBackend().SetDisplayName(SignedInIdToken(), name);
        self->SetAccountInfo(account);
        return account;
    });
}

QFuture<void> AccountService::Delete()
{
    return Async::Run([self = Instance()] {
        GetAccountBackend().DeleteAccount(SignedInIdToken());
        self->LogOut();
    });
}

QFuture<void> AccountService::CheckMFAState()
{
    return Async::Run([] { GetAccountBackend().CheckMFAState(SignedInIdToken()); });
}

QFuture<bool> AccountService::VerifyRoomMFA(const std::string &roomHash, const std::string &code)
{
    return Async::Run([self = Instance(), roomHash, code] {
        if (!GetAccountBackend().VerifyMFA(SignedInIdToken(), roomHash, code))
            return false;
        std::lock_guard lock(self->mutex);
        if (self->accountInfo)
            self->accountInfo->isMfaVerified = true;
        return true;
    });
}

QFuture<void> AccountService::LogOut()
{
    SetAccountInfo(std::nullopt);
    CredentialStore::Clear();
    LOG(Logger::Info, "Auth", "Signed out");
    return Async::MakeReadyFuture();
}

void AccountService::LegacySSOLoginComplete(const std::string &)
{
    // The token never reaches the log.
    LOG(Logger::Debug, "Account", "Legacy single sign-on completed");
}

void AccountService::SetAccountInfo(std::optional<AccountInfoEntity> account)
{
    {
        std::lock_guard lock(mutex);
        accountInfo = account;
    }
    emit AccountInfoChanged(account);
}

} // namespace Corvanta::Backend
