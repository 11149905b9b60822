#include "WebAuthHandler.h"

#include <Corvanta/Logger.h>

#include <QDesktopServices>
#include <QUrl>

WebAuthHandler::WebAuthHandler(QObject *parent) : QObject(parent) {}

bool WebAuthHandler::IsWebViewAvailable()
{
    return false;
}

void WebAuthHandler::OpenAuthorizationUrl(const QUrl &url, std::function<bool(const QUrl &)>)
{
    if (!IsWebViewAvailable()) {
        LOG(Corvanta::Logger::Warning, "Auth", "Web view not available, falling back to browser for login");
        QDesktopServices::openUrl(url);
    }
}
