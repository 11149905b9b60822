/*
 * Creates the account and alerts services on the first call of their Instance() and hands the same
 * shared object to later callers.
 */
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/AlertsService.h"

namespace Corvanta::Backend {

std::shared_ptr<AccountService> AccountService::Instance()
{
    static std::shared_ptr<AccountService> instance(new AccountService);
    return instance;
}

std::shared_ptr<AlertsService> AlertsService::Instance()
{
    static std::shared_ptr<AlertsService> instance(new AlertsService);
    return instance;
}

} // namespace Corvanta::Backend
