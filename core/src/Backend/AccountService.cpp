#include "Corvanta/Backend/AccountService.h"

#include "Corvanta/Async.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Backend/ServiceBackend.h"

namespace Corvanta::Backend {
namespace {

// The service knows the signed-in user by the identity token of the stored sign-in.
AccountInfoEntity FindSignedInAccount()
{
    const auto credentials = CredentialStore::Load();
    if (!credentials)
        throw Exception("Not signed in", "401", 401);
    return GetServiceBackend().LoadAccountInfo(credentials->idToken);
}

} // namespace

std::optional<AccountInfoEntity> AccountService::GetAccountInfo() const
{
    std::lock_guard lock(mutex);
    return accountInfo;
}

QFuture<AccountInfoEntity> AccountService::LoadAccountInfo()
{
    return Async::Run([self = Instance()] {
        AccountInfoEntity account = FindSignedInAccount();
        self->SetAccountInfo(account);
        return account;
    });
}

void AccountService::LegacySSOLoginComplete(const std::string &)
{
    // The token never reaches the log.
    LOG(Logger::Debug, "Account", "Legacy single sign-on completed");
}

void AccountService::SetAccountInfo(std::optional<AccountInfoEntity> account)
{
    std::lock_guard lock(mutex);
    accountInfo = std::move(account);
}

} // namespace Corvanta::Backend
