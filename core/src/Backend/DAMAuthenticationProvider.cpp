/*
 * Remembers, for as long as the process runs, the account of each connected integration. Both
 * calls lock the same record, so they may come from different threads.
 */
#include "Corvanta/Backend/DAMAuthenticationProvider.h"

#include <map>
#include <mutex>

namespace Corvanta::Backend::DAMAuthenticationProvider {
namespace {

struct DAMIntegrationAccounts {
    std::mutex mutex;
    std::map<DAMIntegrationType, std::string> accounts;
};

DAMIntegrationAccounts &RecordedDAMIntegrationAccounts()
{
    static DAMIntegrationAccounts recorded;
    return recorded;
}

} // namespace

std::string GetIntegrationAccount(DAMIntegrationType type)
{
    auto &recorded = RecordedDAMIntegrationAccounts();
    std::lock_guard lock(recorded.mutex);
    // Searched with find, since operator[] would add an entry; an unrecorded type gives an empty
    // string.
    const auto it = recorded.accounts.find(type);
    return it == recorded.accounts.end() ? std::string() : it->second;
}

void SetIntegrationConnected(DAMIntegrationType type, const std::string &account)
{
    auto &recorded = RecordedDAMIntegrationAccounts();
    std::lock_guard lock(recorded.mutex);
    recorded.accounts[type] = account;
}

} // namespace Corvanta::Backend::DAMAuthenticationProvider
