#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

// The accounts of the demo data. One is written
// {"id", "email", "displayName", "password": {"salt", "iterations", "hash"} (see PasswordHash.h),
//  "totpSecret" (base32; two-factor authentication is on while it is set), "isMfaVerified", "isGuest",
//  "isSso"}; "ssoDomains" lists the e-mail domains whose users sign in through single sign-on.
// E-mail addresses compare without case.
namespace Corvanta::Demo::Accounts {

std::optional<nlohmann::json> FindByEmail(const std::string &email);
// The account an identity token names, by its id or its e-mail; throws the service's "Unknown account".
nlohmann::json FindByToken(const std::string &idToken);
Backend::AccountInfoEntity ToEntity(const nlohmann::json &account);
// Changes the stored record of the account `id` and returns it; throws like FindByToken.
nlohmann::json Change(const std::string &id, const std::function<void(nlohmann::json &)> &change);
void Add(nlohmann::json account);
void Remove(const std::string &id);
bool IsSsoEmail(const std::string &email);
// Base32; empty while two-factor authentication is off.
std::string TotpSecret(const nlohmann::json &account);
bool HasMfa(const nlohmann::json &account);

} // namespace Corvanta::Demo::Accounts
