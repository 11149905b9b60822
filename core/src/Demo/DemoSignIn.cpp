/*
 * Signs people in to the demo service by two paths that both end in Grant. On the web path
 * BeginWebSignIn files a page request under its state, SubmitPage trades that state for a
 * short-lived code, and RedeemAuthorizationCode trades the code, together with the same state, for
 * tokens. On the password-less path StartPasswordless mails a code and LogInPasswordless takes it
 * back. One mutex guards the pending requests, both kinds of code and the last page address;
 * accounts are looked up and changed while it is released.
 */
#include "Demo/DemoSignIn.h"

#include "Backend/Secrets.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Demo/DemoAccounts.h"
#include "Demo/DemoMailbox.h"
#include "Demo/DemoService.h"
#include "Demo/PasswordHash.h"
#include "Demo/SignInClock.h"
#include "Demo/SignInPageServer.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace Corvanta::Demo {
namespace {

constexpr auto DemoSignInCategory = "Demo";
constexpr auto DemoSignInCallbackLink = "corvanta://callback";
// The browser hands the callback link to the client at once; a code left longer is not redeemed.
constexpr qint64 AuthorizationCodeLifetimeSeconds = 120;
// Applies when the demo data sets no integer lifetime; the mail then speaks of 600 / 60 = 10
// minutes.
constexpr qint64 DefaultMailedCodeLifetimeSeconds = 600;
constexpr int MailedCodeDigits = 6;
constexpr int SessionSeconds = 3600;
// Checked at sign-up only. The refusal text in CheckPageForm spells the number out, so the two
// must change together.
constexpr size_t MinimumPasswordLength = 8;

std::string Lower(const std::string &text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

// Read anew for each mailed code, so changed demo data counts from the next one. A value of
// another type, such as "300" in quotes or 300.5, gives the default.
qint64 MailedCodeLifetime()
{
    const auto settings = DemoService::Instance().Section("signIn");
    if (settings.is_object() && settings.contains("codeLifetimeSeconds") &&
        settings["codeLifetimeSeconds"].is_number_integer())
        return settings["codeLifetimeSeconds"].get<qint64>();
    return DefaultMailedCodeLifetimeSeconds;
}

// Builds the exception without throwing it: callers write the throw themselves, which keeps the
// end of each branch visible to reader and compiler.
Backend::Exception Refused(const std::string &message, const std::string &code, int status)
{
    return Backend::Exception(message, code, status);
}

// A new sign-in of the account: fresh tokens, and two-factor authentication to pass again.
Backend::SignInGrant Grant(const nlohmann::json &account)
{
    const std::string id = Accounts::ToEntity(account).userId;
    // The entity in the grant is made from the record Change returns, not from the argument, which
    // still holds the two-factor state from before the reset.
    const auto signedIn = Accounts::Change(id, [](nlohmann::json &record) {
        if (Accounts::HasMfa(record))
            record["isMfaVerified"] = false;
    });
    Backend::Credentials credentials{Backend::RandomHex(32), Backend::RandomHex(32), id,
                                     SignInClock::Now() + SessionSeconds};
    return {std::move(credentials), Accounts::ToEntity(signedIn)};
}

nlohmann::json NewAccount(const std::string &email, const std::string &password, const std::string &displayName)
{
    const std::string name = displayName.empty() ? email.substr(0, email.find('@')) : displayName;
    return {{"id", "user-" + Backend::RandomHex(8)},
            {"email", email},
            {"displayName", name},
            {"password", PasswordHash::Make(password)}};
}

} // namespace

// Allocated once and never deleted, so it stays usable for whatever still calls it while the
// program exits.
DemoSignIn &DemoSignIn::Instance()
{
    static auto *signIn = new DemoSignIn;
    return *signIn;
}

// Only the state travels in the address; the e-mail and the sign-up flag wait here for the page to
// fetch by that state. The request is filed before the address is returned, so the page cannot
// open ahead of it. Using a state again replaces its earlier request.
std::string DemoSignIn::BeginWebSignIn(const std::string &state, const std::optional<std::string> &email, bool signUp)
{
    QUrl page = SignInPageServer::Instance().BaseUrl();
    page.setPath(signUp ? "/signup" : "/authorize");
    page.setQuery(QUrlQuery{{"state", QString::fromStdString(state)}});
    std::lock_guard lock(mutex);
    pageRequests[state] = {email.value_or(std::string()), signUp};
    lastPageUrl = page.toString().toStdString();
    return lastPageUrl;
}

// An unknown state is ignored. Afterwards a form sent for this state is refused as
// "unknown_state", but a code already issued for it stays redeemable.
void DemoSignIn::AbandonWebSignIn(const std::string &state)
{
    std::lock_guard lock(mutex);
    pageRequests.erase(state);
}

// Hands out a copy, because another thread may erase the entry as soon as the mutex is released.
std::optional<DemoSignIn::PageRequest> DemoSignIn::FindPageRequest(const std::string &state) const
{
    std::lock_guard lock(mutex);
    const auto it = pageRequests.find(state);
    if (it == pageRequests.end())
        return std::nullopt;
    return it->second;
}

// Returns the account record the form stands for, or throws the refusal. The order of the cases
// matters: sign-up comes first because it needs the address to be free, and single sign-on members
// and guests are settled before the password comparison, which is not meant for them. Uses none of
// the guarded maps, so it runs without the mutex.
nlohmann::json DemoSignIn::CheckPageForm(const PageRequest &request, const std::string &email,
                                         const std::string &password, const std::string &displayName) const
{
    const auto account = Accounts::FindByEmail(email);
    if (request.signUp) {
        // A rough check only: there must be an "@" and no space or line break. "ana@host" passes,
        // "ana b@host" does not.
        if (email.find('@') == std::string::npos || email.find_first_of(" \r\n") != std::string::npos)
            throw Refused("Please enter a valid email address.", "invalid_email", 400);
        if (account)
            throw Refused("An account with this email address exists already.", "email_taken", 409);
        if (password.size() < MinimumPasswordLength)
            throw Refused("Please choose a password of at least 8 characters.", "weak_password", 400);
        auto created = NewAccount(email, password, displayName);
        Accounts::Add(created);
        LOG(Logger::Info, DemoSignInCategory, "Account %s created", Accounts::ToEntity(created).userId.c_str());
        return created;
    }
    // The organisation's own identity provider vouches for its members.
    if (Accounts::IsSsoEmail(email)) {
        if (account)
            return *account;
        throw Refused("Your organisation's sign-in knows no one with this email address.", "unknown_email", 401);
    }
    // A guest has no password to type: the demo points the way it does sign in.
    if (account && account->value("isGuest", false))
        throw Refused("This address joins rooms as a guest: open a room link in the app and choose to join as a "
                      "guest.", "guest_account", 401);
    // An unknown address and a wrong password share one answer here. A record without a password
    // is compared as JSON null.
    if (!account || !PasswordHash::Matches(account->value("password", nlohmann::json()), password))
        throw Refused("Wrong email or password.", "invalid_password", 401);
    return *account;
}

std::string DemoSignIn::SubmitPage(const std::string &state, const std::string &email, const std::string &password,
                                   const std::string &displayName)
{
    const auto request = FindPageRequest(state);
    if (!request)
        throw Refused("This sign-in is no longer in progress. Please start again from the app.", "unknown_state", 404);
    const auto account = CheckPageForm(*request, email, password, displayName);
    const std::string code = Backend::RandomHex(24);
    {
        std::lock_guard lock(mutex);
        // The request was looked up before the form was checked, and may have been abandoned or
        // submitted since. Erasing it under the lock settles that: of two submissions at once, one
        // erases the entry and gets a code, the other finds 0 erased and is refused.
        if (pageRequests.erase(state) == 0)
            throw Refused("This sign-in is no longer in progress. Please start again from the app.", "unknown_state",
                          404);
        issuedCodes[code] = {state, Accounts::ToEntity(account).userId,
                             SignInClock::Now() + AuthorizationCodeLifetimeSeconds};
    }
    QUrl link(DemoSignInCallbackLink);
    link.setQuery(QUrlQuery{{"code", QString::fromStdString(code)}, {"state", QString::fromStdString(state)}});
    return link.toString(QUrl::FullyEncoded).toStdString();
}

// The code counts only together with the state it was issued for. A match is removed before its
// age is checked, so it works once at most, even when it turns out to be expired.
Backend::SignInGrant DemoSignIn::RedeemAuthorizationCode(const std::string &code, const std::string &state)
{
    IssuedCode issued;
    {
        std::lock_guard lock(mutex);
        const auto it = issuedCodes.find(code);
        if (it == issuedCodes.end() || it->second.state != state)
            throw Refused("The sign-in could not be completed. Please sign in again.", "invalid_grant", 403);
        // Copied first, since erasing invalidates the iterator and the fields are needed after the
        // lock is gone.
        issued = it->second;
        issuedCodes.erase(it);
    }
    // The end is exclusive: a code issued at second 1000 with 120 seconds to live is good at 1119
    // and refused at 1120.
    if (SignInClock::Now() >= issued.expiresAt)
        throw Refused("The sign-in took too long. Please sign in again.", "expired_code", 403);
    return Grant(Accounts::FindByToken(issued.accountId));
}

void DemoSignIn::StartPasswordless(const std::string &email)
{
    if (!Accounts::FindByEmail(email))
        throw Refused("No account uses this email address.", "unknown_email", 404);
    const std::string code = Backend::RandomDigits(MailedCodeDigits);
    const qint64 lifetime = MailedCodeLifetime();
    // Sent before the code is stored, so an exception from the mailbox leaves no new code behind.
    // The division drops part minutes: 90 seconds reads as 1.
    Mailbox::Send(email, "Your Corvanta sign-in code",
                  "Your sign-in code is " + code + ".\nIt is valid for " + std::to_string(lifetime / 60) +
                      " minutes. If you did not ask for it, you can ignore this email.");
    std::lock_guard lock(mutex);
    // One code per address: asking again replaces the earlier one, which stops working.
    mailedCodes[Lower(email)] = {code, SignInClock::Now() + lifetime};
}

Backend::SignInGrant DemoSignIn::LogInPasswordless(const std::string &email, const std::string &code)
{
    const auto account = Accounts::FindByEmail(email);
    if (!account)
        throw Refused("No account uses this email address.", "unknown_email", 404);
    {
        std::lock_guard lock(mutex);
        const auto it = mailedCodes.find(Lower(email));
        if (it == mailedCodes.end() ||
            !Backend::SameSecret(QByteArray::fromStdString(it->second.code), QByteArray::fromStdString(code)))
            throw Refused("The code is not valid.", "invalid_code", 403);
        // Read before the erase, which invalidates the iterator. A matching code is used up
        // whether or not it has expired.
        const bool expired = SignInClock::Now() >= it->second.expiresAt;
        mailedCodes.erase(it);
        if (expired)
            throw Refused("The code has expired. Please ask for a new one.", "expired_code", 403);
    }
    return Grant(*account);
}

std::string DemoSignIn::LastPageUrl() const
{
    std::lock_guard lock(mutex);
    return lastPageUrl;
}

// Accounts and tokens already granted are not touched. A page still open afterwards gets
// "unknown_state" when its form is sent.
void DemoSignIn::Reset()
{
    std::lock_guard lock(mutex);
    pageRequests.clear();
    issuedCodes.clear();
    mailedCodes.clear();
    lastPageUrl.clear();
}

} // namespace Corvanta::Demo
