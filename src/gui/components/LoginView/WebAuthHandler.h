#pragma once

#include <Corvanta/Backend/AuthWebDelegate.h>

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Shows the identity provider's page for the core's web sign-ins. The client has no web view of its own
// for sign-in, so every page opens in the default browser and comes back as a callback link. The views
// show the last page's address, so that a user whose browser did not open can still reach it.
class WebAuthHandler : public QObject, public Corvanta::Backend::AuthWebDelegate {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString pageAddress READ GetPageAddress NOTIFY PageChanged)
    // False once the desktop could not hand the last page to a browser.
    Q_PROPERTY(bool browserOpened READ IsBrowserOpened NOTIFY PageChanged)
public:
    using BrowserOpener = std::function<bool(const QUrl &)>;

    explicit WebAuthHandler(QObject *parent = nullptr);

    bool IsWebViewAvailable() override;
    // GUI thread: the desktop services open the browser.
    void OpenAuthorizationUrl(const QUrl &url, std::function<bool(const QUrl &)> urlHandler) override;

    QString GetPageAddress() const { return pageAddress.toString(); }
    bool IsBrowserOpened() const { return browserOpened; }
    // Forgets the page, when the view goes back to its form.
    void ClearPage();
    // The desktop's browser by default; tests hand in one that fails.
    void SetBrowserOpener(BrowserOpener opener) { openInBrowser = std::move(opener); }

signals:
    void PageChanged();

private:
    BrowserOpener openInBrowser;
    QUrl pageAddress;
    bool browserOpened = true;
};
