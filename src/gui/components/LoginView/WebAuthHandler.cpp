/*
 * Sends sign-in pages to a replaceable browser opener and tracks whether the last page was taken.
 * Each opening or clearing raises pageCount, and a failure report carries the number of its page,
 * so late reports about older pages are ignored.
 */
#include "WebAuthHandler.h"

#include "services/DesktopBrowser.h"

#include <Corvanta/Logger.h>

#include <QDesktopServices>
#include <QPointer>

namespace {

WebAuthHandler::BrowserOpener &DefaultOpener()
{
    // Built on first use, so it does not depend on the order in which static objects of the
    // program are initialised.
    static WebAuthHandler::BrowserOpener opener = WebAuthHandler::DesktopServicesOpener();
    return opener;
}

} // namespace

WebAuthHandler::WebAuthHandler(QObject *parent) : QObject(parent), openInBrowser(DefaultOpener()) {}

WebAuthHandler::BrowserOpener WebAuthHandler::DesktopServicesOpener()
{
    return [](const QUrl &url, const std::function<void()> &failed) {
        if (!QDesktopServices::openUrl(url))
            failed();
    };
}

WebAuthHandler::BrowserOpener WebAuthHandler::OpenerThrough(DesktopBrowser *browser)
{
    // A handler keeps a copy of the default opener it was made with, and may outlive the browser.
    return [browser = QPointer<DesktopBrowser>(browser)](const QUrl &url, std::function<void()> failed) {
        if (!browser) {
            failed();
            return;
        }
        browser->Open(url, nullptr, [failed = std::move(failed)](bool opened) {
            if (!opened)
                failed();
        });
    };
}

void WebAuthHandler::SetDefaultBrowserOpener(BrowserOpener opener)
{
    DefaultOpener() = std::move(opener);
}

bool WebAuthHandler::IsWebViewAvailable()
{
    return false;
}

void WebAuthHandler::OpenAuthorizationUrl(const QUrl &url, std::function<bool(const QUrl &)>)
{
    if (IsWebViewAvailable())
        return;
    LOG(Corvanta::Logger::Warning, "Auth", "Web view not available, falling back to browser for login");
    // The page is recorded as opened before the opener runs, because the opener may call `failed`
    // at once; setting browserOpened afterwards would overwrite that failure.
    pageAddress = url;
    browserOpened = true;
    const quint64 page = ++pageCount;
    emit PageChanged();
    // The failure may arrive after the handler is destroyed; the QPointer is null by then and the
    // report is dropped.
    openInBrowser(url, [handler = QPointer<WebAuthHandler>(this), page] {
        if (handler)
            handler->OnBrowserFailed(page);
    });
}

void WebAuthHandler::OnBrowserFailed(quint64 page)
{
    // If page 1 fails after page 2 was opened, 1 differs from 2 and nothing changes. A second
    // failure of the same page is ignored too.
    if (page != pageCount || !browserOpened)
        return;
    LOG(Corvanta::Logger::Warning, "Auth", "No browser could open the sign-in page");
    browserOpened = false;
    emit PageChanged();
}

void WebAuthHandler::ClearPage()
{
    // Raised ahead of the early return, so a failure still on its way for the cleared page no
    // longer matches.
    ++pageCount;
    if (pageAddress.isEmpty() && browserOpened)
        return;
    pageAddress.clear();
    browserOpened = true;
    emit PageChanged();
}
