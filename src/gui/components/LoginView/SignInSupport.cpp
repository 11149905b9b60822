/*
 * Adapts the core's account futures, web delegate and error texts to what the sign-in views use.
 * The functions keep no state of their own; windows come in as weak references and are locked for
 * the length of a call.
 */
#include "SignInSupport.h"

#include "WebAuthHandler.h"
#include "room/ViewContext.h"
#include "services/AppServices.h"
#include "services/DeepLink.h"
#include "services/Toast.h"

#include <Corvanta/Backend/Auth0Service.h>
#include <Corvanta/Logger.h>

namespace SignIn {

QFuture<OptionalAccount> AsPresentAccount(QFuture<Corvanta::Backend::AccountInfoEntity> account)
{
    // Sync runs the conversion on whichever thread finishes the future, or at once if it is
    // already finished, so the lambda must not touch GUI objects.
    return account.then(QtFuture::Launch::Sync,
                        [](Corvanta::Backend::AccountInfoEntity value) { return OptionalAccount(std::move(value)); });
}

void UseWebDelegate(const std::shared_ptr<WebAuthHandler> &handler)
{
    Corvanta::Backend::Auth0Service::Instance()->SetWebDelegate(
        std::weak_ptr<Corvanta::Backend::AuthWebDelegate>(handler));
}

void ReportError(const std::weak_ptr<ViewContext> &window, const char *what, const QString &message)
{
    // Kept in a named variable because the log call reads its raw pointer and the toast uses the
    // same bytes.
    const QByteArray text = message.toUtf8();
    LOG(Corvanta::Logger::Error, "Auth", "%s error: %s", what, text.constData());
    if (const auto shown = window.lock())
        shown->ShowToast(ToastRequest{Toast::Type::Error, {}, text.toStdString(), false}, false);
}

void ShowLiveChat(const std::weak_ptr<ViewContext> &window)
{
    const auto shown = window.lock();
    if (auto *app = shown ? shown->GetAppServices() : nullptr)
        app->ShowSupportChatWindow({}, {});
}

void ShowHelpCenter()
{
    OpenHelpCenter();
}

} // namespace SignIn
