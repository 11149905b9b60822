#pragma once

#include <Corvanta/Backend/AuthWebDelegate.h>

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class DesktopBrowser;

// Shows the identity provider's page for the core's web sign-ins. The client has no web view of its own
// for sign-in, so every page opens in the default browser and comes back as a callback link. The views
// show the last page's address, so that a user whose browser did not open can still reach it, and say
// so once the browser could not be opened, also when that is known only after a while.
class WebAuthHandler : public QObject, public Corvanta::Backend::AuthWebDelegate {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString pageAddress READ GetPageAddress NOTIFY PageChanged)
    // False once no browser could take the last page.
    Q_PROPERTY(bool browserOpened READ IsBrowserOpened NOTIFY PageChanged)
public:
    // Hands the page to a browser; calls `failed`, at once or later on this thread, when none took it.
    using BrowserOpener = std::function<void(const QUrl &url, std::function<void()> failed)>;

    explicit WebAuthHandler(QObject *parent = nullptr);

    bool IsWebViewAvailable() override;
    // GUI thread: the handler's opener hands the page to a browser.
    void OpenAuthorizationUrl(const QUrl &url, std::function<bool(const QUrl &)> urlHandler) override;

    QString GetPageAddress() const { return pageAddress.toString(); }
    bool IsBrowserOpened() const { return browserOpened; }
    // Forgets the page, when the view goes back to its form.
    void ClearPage();
    // The default opener by default; tests hand in one that fails.
    void SetBrowserOpener(BrowserOpener opener) { openInBrowser = std::move(opener); }
    // The desktop services, which fail only where they find no way to hand the page on.
    static BrowserOpener DesktopServicesOpener();
    // The application's desktop browser, which tells when no browser took the page. Once the browser is
    // gone (the application ending), every page counts as not taken.
    static BrowserOpener OpenerThrough(DesktopBrowser *browser);
    // The opener of the handlers made from now on, the desktop services until the application hands in
    // its browser. GUI thread.
    static void SetDefaultBrowserOpener(BrowserOpener opener);

signals:
    void PageChanged();

private:
    void OnBrowserFailed(quint64 page);

    BrowserOpener openInBrowser;
    QUrl pageAddress;
    bool browserOpened = true;
    // Counts the pages opened and cleared: a browser's failure counts only for the page still shown.
    quint64 pageCount = 0;
};
