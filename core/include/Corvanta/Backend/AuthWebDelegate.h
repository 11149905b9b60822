#pragma once

#include <functional>

class QUrl;

namespace Corvanta::Backend {

// The client's side of a web sign-in: the core asks it to show the identity provider's page. The
// core keeps only a weak reference; a delegate that is gone leaves the request to fail.
class AuthWebDelegate {
public:
    AuthWebDelegate();
    virtual ~AuthWebDelegate();
    AuthWebDelegate(const AuthWebDelegate &) = delete;
    AuthWebDelegate &operator=(const AuthWebDelegate &) = delete;

    virtual bool IsWebViewAvailable() = 0;
    // Shows the page at `url`. A delegate with a web view of its own calls `urlHandler` with every
    // address the page moves to; true tells it that the address completed the sign-in.
    virtual void OpenAuthorizationUrl(const QUrl &url, std::function<bool(const QUrl &)> urlHandler) = 0;
};

} // namespace Corvanta::Backend
