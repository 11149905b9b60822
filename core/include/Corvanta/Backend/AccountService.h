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
    // Finishes a legacy single-sign-on round trip that the web page completed.
    void LegacySSOLoginComplete(const std::string &token);

    // Replaces (or, with an empty value, forgets) the cached account.
    void SetAccountInfo(std::optional<AccountInfoEntity> account);

private:
    AccountService() = default;

    mutable std::mutex mutex;
    std::optional<AccountInfoEntity> accountInfo;
};

} // namespace Corvanta::Backend
