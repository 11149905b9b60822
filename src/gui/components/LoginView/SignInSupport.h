#pragma once

#include <Corvanta/Backend/AccountInfoEntity.h>

#include <QFuture>

#include <memory>
#include <optional>

class ViewContext;
class QString;
class WebAuthHandler;

// What the sign-in and guest views share around the core's sign-in calls.
namespace SignIn {

using OptionalAccount = std::optional<Corvanta::Backend::AccountInfoEntity>;

// The account as a present value; failures and cancellation pass through unchanged.
QFuture<OptionalAccount> AsPresentAccount(QFuture<Corvanta::Backend::AccountInfoEntity> account);

// Makes `handler` the page opener of the next web sign-in; the core keeps only a weak reference.
void UseWebDelegate(const std::shared_ptr<WebAuthHandler> &handler);

// Logs "<what> error: <message>" and shows it as an error toast while the window lives.
void ReportError(const std::weak_ptr<ViewContext> &window, const char *what, const QString &message);

// The help menu of the sign-in headers; the live chat is the application's, through the window's context.
void ShowLiveChat(const std::weak_ptr<ViewContext> &window);
void ShowHelpCenter();

} // namespace SignIn
