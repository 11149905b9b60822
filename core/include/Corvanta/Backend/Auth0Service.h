#pragma once

#include <QObject>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QUrl;

namespace Corvanta::Backend {

struct Credentials;
class AuthWebDelegate;

// Parameters of a legacy single-sign-on round trip.
struct LegacySSOParameters {
    std::string url;
    std::string redirectUrl;
};

// The client's side of sign-in: the core asks it to show pages or keep credentials. Every
// operation has a default that does what the core needs without a user interface.
class Auth0Delegate {
public:
    virtual ~Auth0Delegate() = default;
    virtual void Auth0UniversalLogin(const std::string &url, const std::string &redirectUrl,
                                     const std::optional<std::string> &connection);
    virtual void Auth0StartPasswordless(const std::string &email);
    virtual void Auth0PasswordlessLogin(const std::string &email, const std::string &code,
                                        const std::string &realm, const std::string &scope);
    virtual void Auth0VerifyMFA(const std::string &mfaToken, const std::string &otp);
    virtual void Auth0RenewCredentials(const std::string &refreshToken, const std::string &clientId,
                                       const std::string &scope);
    virtual void Auth0LoadCredentials();
    virtual void Auth0StoreCredentials(const Credentials &credentials);
    virtual void Auth0ClearCredentials();
    virtual void LegacySSOAuthentication(const LegacySSOParameters &parameters);
};

class Auth0Service : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<Auth0Service> Instance();

    void SetDelegate(std::weak_ptr<Auth0Delegate> delegate);
    std::shared_ptr<Auth0Delegate> GetDelegate() const;

    // The delegate that shows the identity provider's page for web sign-ins (AccountService::LogIn,
    // SignUp and the single-sign-on guest log-in). Only a weak reference is kept.
    void SetWebDelegate(std::weak_ptr<AuthWebDelegate> delegate);
    std::shared_ptr<AuthWebDelegate> GetWebDelegate() const;
    // The identity provider's host name: the "Auth.Domain" setting, else DefaultDomain.
    std::string GetDomain() const;
    static constexpr auto DefaultDomain = "login.corvanta.example";

    // The authorization code of a sign-in callback link (one whose query carries "code" and
    // "state"); empty when the link is no such callback.
    static std::string ParseAuthorizationCode(const QUrl &link);
    static std::string ParseAuthorizationState(const QUrl &link);

    // A callback link came back from the browser: completes the pending web sign-in whose state it
    // carries. False (and logged) when no pending sign-in has that state; nothing is signed in then.
    bool AuthorizationCodeReceived(const std::string &code, const std::string &state);
    bool HasPendingAuthorization() const;

signals:
    // A callback matched no pending sign-in (emitted on the caller's thread).
    void UnexpectedAuthorizationCode();

private:
    Auth0Service() = default;

    mutable std::mutex mutex;
    std::weak_ptr<Auth0Delegate> delegate;
    std::weak_ptr<AuthWebDelegate> webDelegate;
};

} // namespace Corvanta::Backend
