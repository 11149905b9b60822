#include "WebAuthHandler.h"

#include <Corvanta/Logger.h>

#include <QDesktopServices>

WebAuthHandler::WebAuthHandler(QObject *parent)
    : QObject(parent), openInBrowser([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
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
    pageAddress = url;
    browserOpened = openInBrowser(url);
    if (!browserOpened)
        LOG(Corvanta::Logger::Warning, "Auth", "No browser could open the sign-in page");
    emit PageChanged();
}

void WebAuthHandler::ClearPage()
{
    if (pageAddress.isEmpty() && browserOpened)
        return;
    pageAddress.clear();
    browserOpened = true;
    emit PageChanged();
}
