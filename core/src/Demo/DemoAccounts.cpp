/*
 * Finds, changes, adds and removes account records in the demo service's JSON data. Access to the
 * records runs inside DemoService::Modify, and callers receive copies, so editing a returned
 * record changes nothing stored; Change is the way to do that. Records are matched by id or by
 * e-mail address, and the first match wins. Missing or malformed account lists count as empty.
 */
#include "Demo/DemoAccounts.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"

#include <QString>

namespace Corvanta::Demo::Accounts {
namespace {

bool SameEmail(const std::string &a, const std::string &b)
{
    // Two empty strings do not match, so a record without an e-mail address is never found by an
    // empty one.
    return !a.empty() && QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

Backend::Exception UnknownAccount()
{
    return Backend::Exception("Unknown account", "401", 401);
}

// The stored record that `matches`, in the data itself; null when none.
nlohmann::json *Find(nlohmann::json &data, const std::function<bool(const nlohmann::json &)> &matches)
{
    // The pointer returned leads into `data`, so it may be used only within the Modify callback
    // that supplied the data.
    auto accounts = data.find("accounts");
    if (accounts == data.end() || !accounts->is_array())
        return nullptr;
    for (auto &account : *accounts)
        if (account.is_object() && matches(account))
            return &account;
    return nullptr;
}

std::optional<nlohmann::json> FindWhere(const std::function<bool(const nlohmann::json &)> &matches)
{
    return DemoService::Instance().Modify([&](nlohmann::json &data) -> std::optional<nlohmann::json> {
        // Copied while still inside the callback, so the result stays valid after Modify returns.
        if (const auto *account = Find(data, matches))
            return *account;
        return std::nullopt;
    });
}

} // namespace

std::optional<nlohmann::json> FindByEmail(const std::string &email)
{
    return FindWhere([&](const nlohmann::json &account) { return SameEmail(JsonString(account, "email"), email); });
}

nlohmann::json FindByToken(const std::string &idToken)
{
    const auto account = FindWhere([&](const nlohmann::json &candidate) {
        // An empty token matches no account, not even a record without an id.
        return (!idToken.empty() && JsonString(candidate, "id") == idToken) || SameEmail(JsonString(candidate, "email"), idToken);
    });
    if (!account)
        throw UnknownAccount();
    return *account;
}

Backend::AccountInfoEntity ToEntity(const nlohmann::json &account)
{
    Backend::AccountInfoEntity entity;
    entity.userId = JsonString(account, "id");
    entity.email = JsonString(account, "email");
    entity.displayName = JsonString(account, "displayName");
    entity.isMfaVerified = FlagField(account, "isMfaVerified");
    entity.isGuest = FlagField(account, "isGuest");
    // Either the record's own flag or its e-mail domain is enough, so adding a domain to
    // "ssoDomains" also covers accounts stored earlier.
    entity.isSso = FlagField(account, "isSso") || IsSsoEmail(entity.email);
    return entity;
}

nlohmann::json Change(const std::string &id, const std::function<void(nlohmann::json &)> &change)
{
    // Lookup and change share one Modify call. An account removed since the caller read it is
    // therefore noticed here and ends in the "Unknown account" exception.
    auto changed = DemoService::Instance().Modify([&](nlohmann::json &data) -> std::optional<nlohmann::json> {
        auto *account = Find(data, [&](const nlohmann::json &candidate) { return JsonString(candidate, "id") == id; });
        if (!account)
            return std::nullopt;
        change(*account);
        return *account;
    });
    if (!changed)
        throw UnknownAccount();
    return *changed;
}

void Add(nlohmann::json account)
{
    DemoService::Instance().Modify([&](nlohmann::json &data) {
        // Creates the entry as null when it is missing; the check below then turns it into an
        // array. Ids are not compared, so the caller has to supply an unused one.
        auto &accounts = data["accounts"];
        if (!accounts.is_array())
            accounts = nlohmann::json::array();
        accounts.push_back(std::move(account));
    });
}

void Remove(const std::string &id)
{
    DemoService::Instance().Modify([&](nlohmann::json &data) {
        auto accounts = data.find("accounts");
        if (accounts == data.end() || !accounts->is_array())
            return;
        for (auto it = accounts->begin(); it != accounts->end(); ++it)
            if (it->is_object() && JsonString(*it, "id") == id) {
                // Erasing invalidates the iterator, so the loop must end here. An id that is not
                // found leaves the data unchanged.
                accounts->erase(it);
                return;
            }
    });
}

bool IsSsoEmail(const std::string &email)
{
    const auto at = email.rfind('@');
    if (at == std::string::npos)
        return false;
    const std::string domain = email.substr(at + 1);
    const auto domains = DemoService::Instance().Section("ssoDomains");
    if (domains.is_array())
        for (const auto &entry : domains)
            if (entry.is_string() && SameEmail(entry.get<std::string>(), domain))
                return true;
    return false;
}

std::string TotpSecret(const nlohmann::json &account)
{
    return JsonString(account, "totpSecret");
}

bool HasMfa(const nlohmann::json &account)
{
    // Derived from the secret, so there is no separate on/off flag to keep in step;
    // "isMfaVerified" only tells whether a code was accepted.
    return !TotpSecret(account).empty();
}

} // namespace Corvanta::Demo::Accounts
