#include "Corvanta/Backend/AccountService.h"

#include "Corvanta/Async.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Demo/DemoService.h"

namespace Corvanta::Backend {
namespace {

// The demo service knows the signed-in user by the identity token of the stored sign-in, which
// names the account by its id or its e-mail address.
AccountInfoEntity FindSignedInAccount()
{
    Demo::DemoService::Instance().ThrowIfArmed("AccountService.LoadAccountInfo");
    const auto credentials = CredentialStore::Load();
    if (!credentials)
        throw Exception("Not signed in", "401", 401);
    const nlohmann::json accounts = Demo::DemoService::Instance().Section("accounts");
    if (accounts.is_array()) {
        for (const auto &account : accounts) {
            if (account.value("id", std::string()) != credentials->idToken
                && account.value("email", std::string()) != credentials->idToken)
                continue;
            return {account.value("id", std::string()), account.value("email", std::string()),
                    account.value("displayName", std::string()), account.value("isMfaVerified", false),
                    account.value("isGuest", false), account.value("isSso", false)};
        }
    }
    throw Exception("Unknown account", "401", 401);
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
