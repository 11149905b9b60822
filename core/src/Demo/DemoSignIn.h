#pragma once

#include "Backend/AccountBackend.h"

#include <QtGlobal>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Corvanta::Demo {

// The demo service's identity provider: web sign-ins through its loopback sign-in page, one-time
// codes for the callback link, and password-less codes sent to the demo mailbox. Passwords, codes
// and tokens stay out of the log.
class DemoSignIn {
public:
    static DemoSignIn &Instance();

    // The page's address for a sign-in (or sign-up) known by `state`.
    std::string BeginWebSignIn(const std::string &state, const std::optional<std::string> &email, bool signUp);
    void AbandonWebSignIn(const std::string &state);
    struct PageRequest {
        std::string email;
        bool signUp = false;
    };
    std::optional<PageRequest> FindPageRequest(const std::string &state) const;
    // The page's form came back. Returns the callback link that carries the one-time code; throws
    // Backend::Exception with the text the page shows when the form is refused.
    std::string SubmitPage(const std::string &state, const std::string &email, const std::string &password,
                           const std::string &displayName);
    Backend::SignInGrant RedeemAuthorizationCode(const std::string &code, const std::string &state);

    void StartPasswordless(const std::string &email);
    Backend::SignInGrant LogInPasswordless(const std::string &email, const std::string &code);

    // The address of the last page a sign-in was sent to; for tests.
    std::string LastPageUrl() const;
    // Forgets every sign-in in progress and every code.
    void Reset();

private:
    DemoSignIn() = default;
    nlohmann::json CheckPageForm(const PageRequest &request, const std::string &email, const std::string &password,
                                 const std::string &displayName) const;

    struct IssuedCode {
        std::string state;
        std::string accountId;
        qint64 expiresAt = 0;
    };
    struct MailedCode {
        std::string code;
        qint64 expiresAt = 0;
    };

    mutable std::mutex mutex;
    std::map<std::string, PageRequest> pageRequests;    // by state
    std::map<std::string, IssuedCode> issuedCodes;      // by code
    std::map<std::string, MailedCode> mailedCodes;      // by e-mail, lower case
    std::string lastPageUrl;
};

} // namespace Corvanta::Demo
