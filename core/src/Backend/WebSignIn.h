#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"

#include <QFuture>

#include <optional>
#include <string>

// The web sign-in in progress: at most one. It is known by a random state that travels with the
// identity provider's page and comes back in the callback link, so a link of another sign-in (or a
// forged one) completes nothing. A new sign-in cancels the one in progress.
namespace Corvanta::Backend::WebSignIn {

// Asks the service for the page, has the registered AuthWebDelegate show it on the GUI thread and
// completes with the account once the callback arrives.
QFuture<AccountInfoEntity> Begin(const std::optional<std::string> &email, bool signUp);
// False when no sign-in in progress has this state.
bool Complete(const std::string &code, const std::string &state);
bool IsPending();
// Cancels the sign-in in progress, if any.
void Cancel();

} // namespace Corvanta::Backend::WebSignIn
