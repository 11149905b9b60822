#pragma once

#include <QObject>

#include <memory>

namespace Corvanta::Backend {

// The signed-in user's account; sign-in, account loading and settings are added by their callers.
class AccountService : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<AccountService> Instance();

private:
    AccountService() = default;
};

} // namespace Corvanta::Backend
