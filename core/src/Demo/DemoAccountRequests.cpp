/*
 * Carries out account changes and second-factor checks for a user named by an identity token. Each
 * request resolves the token through Accounts::FindByToken, which throws for an unknown one, and
 * works on the copy of the record it gets back. Changes go to the stored record by account id
 * through Accounts::Change or Accounts::Remove, so the copy in hand stays as it was read. Mails
 * leave through Mailbox.
 */
#include "Demo/DemoAccountRequests.h"

#include "Backend/Secrets.h"
#include "Corvanta/Backend/BackendAPIService.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Demo/DemoAccounts.h"
#include "Demo/DemoMailbox.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"
#include "Demo/SignInClock.h"
#include "Demo/Totp.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace Corvanta::Demo::AccountRequests {
namespace {

std::string Id(const nlohmann::json &account)
{
    return Accounts::ToEntity(account).userId;
}

std::string Email(const nlohmann::json &account)
{
    return Accounts::ToEntity(account).email;
}

std::string ResetLink()
{
    QUrl link;
    link.setScheme("https");
    // The link points at the configured host server, or at the default host when the setting is
    // absent.
    link.setHost(QString::fromStdString(
        Configuration::GetPropertyString(Settings::HostServer, Backend::BackendAPIService::DefaultHost)));
    link.setPath("/reset-password");
    link.setQuery(QUrlQuery{{"token", QString::fromStdString(Backend::RandomHex(24))}});
    return link.toString(QUrl::FullyEncoded).toStdString();
}

void MailActivation(const nlohmann::json &account)
{
    // Each activation makes a new secret that replaces an earlier one, so codes from an app set up
    // with the old key stop matching.
    const std::string secret = Totp::NewSecret();
    QUrl setup("otpauth://totp/Corvanta");
    setup.setQuery(QUrlQuery{{"secret", QString::fromStdString(secret)},
                             {"issuer", "Corvanta"},
                             {"account", QString::fromStdString(Email(account))}});
    // Sent before the record changes: if sending throws, the account keeps its previous
    // second-factor state.
    Mailbox::Send(Email(account), "Two-factor authentication is on",
                  "Add this key to your authenticator app: " + secret + "\n" +
                      setup.toString(QUrl::FullyEncoded).toStdString() +
                      "\nFrom now on, rooms that ask for it take the app's six-digit code.");
    Accounts::Change(Id(account), [&](nlohmann::json &record) {
        record["totpSecret"] = secret;
        // A verification made with an earlier secret does not count for the new one.
        record["isMfaVerified"] = false;
    });
}

void MailDeactivation(const nlohmann::json &account)
{
    Mailbox::Send(Email(account), "Two-factor authentication is off",
                  "Two-factor authentication was switched off for your account.");
    Accounts::Change(Id(account), [](nlohmann::json &record) {
        // HasMfa goes by the presence of this secret, so erasing it is what switches the second
        // factor off.
        record.erase("totpSecret");
        record["isMfaVerified"] = false;
    });
}

} // namespace

Backend::AccountInfoEntity SetDisplayName(const std::string &idToken, const std::string &name)
{
    // Checked before the token, so an empty name gives 400 even when the account is unknown.
    if (name.empty())
        throw Backend::Exception("Please enter a display name.", "invalid_name", 400);
    const auto account = Accounts::FindByToken(idToken);
    return Accounts::ToEntity(Accounts::Change(Id(account), [&](nlohmann::json &record) { record["displayName"] = name; }));
}

void Delete(const std::string &idToken)
{
    // Remove ignores an id it does not find, so this lookup is what refuses an unknown token. The
    // copy also supplies the id for the log line once the record is gone.
    const auto account = Accounts::FindByToken(idToken);
    Accounts::Remove(Id(account));
    LOG(Logger::Info, "Demo", "Account %s deleted", Id(account).c_str());
}

void CheckMFAState(const std::string &idToken)
{
    // The result is dropped on purpose: the exception for an unknown token is the whole check.
    Accounts::FindByToken(idToken);
}

bool VerifyMFA(const std::string &idToken, const std::string &roomHash, const std::string &code)
{
    const auto account = Accounts::FindByToken(idToken);
    // Called only for its check of the room; the room found is not used.
    FindRoomBy(DemoService::Instance().Section("rooms"), "hash", roomHash);
    if (!Accounts::HasMfa(account))
        throw Backend::Exception("Two-factor authentication is not set up for this account.", "mfa_not_enabled", 400);
    const auto key = Totp::DecodeBase32(Accounts::TotpSecret(account));
    // The secret is set but does not decode to a usable key. That is reported as a service error
    // (500), apart from a wrong code, which returns false.
    if (!key || key->isEmpty())
        throw Backend::Exception("The account's two-factor key is damaged.", "mfa_key_invalid", 500);
    if (!Totp::Accepts(*key, code, SignInClock::Now()))
        return false;
    // Reached only with an accepted code; a wrong one leaves the flag as it was.
    Accounts::Change(Id(account), [](nlohmann::json &record) { record["isMfaVerified"] = true; });
    return true;
}

void SendAccountEmail(const std::string &idToken, Backend::AccountEmail email)
{
    const auto account = Accounts::FindByToken(idToken);
    switch (email) {
    case Backend::AccountEmail::MfaActivation:
        MailActivation(account);
        return;
    case Backend::AccountEmail::MfaDeactivation:
        MailDeactivation(account);
        return;
    case Backend::AccountEmail::PasswordReset:
        Mailbox::Send(Email(account), "Reset your Corvanta password",
                      "Open this link to choose a new password: " + ResetLink());
        return;
    }
}

} // namespace Corvanta::Demo::AccountRequests
