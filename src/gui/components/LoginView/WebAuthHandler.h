#pragma once

#include <Corvanta/Backend/AuthWebDelegate.h>

#include <QObject>

// Shows the identity provider's page for the core's web sign-ins. The client has no web view of its own
// for sign-in, so every page opens in the default browser and comes back as a callback link.
class WebAuthHandler : public QObject, public Corvanta::Backend::AuthWebDelegate {
    Q_OBJECT
public:
    explicit WebAuthHandler(QObject *parent = nullptr);

    bool IsWebViewAvailable() override;
    // GUI thread: the desktop services open the browser.
    void OpenAuthorizationUrl(const QUrl &url, std::function<bool(const QUrl &)> urlHandler) override;
};
