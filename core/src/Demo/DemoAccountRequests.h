#pragma once

#include "Backend/AccountBackend.h"

#include <string>

// What the demo service does for a signed-in user who changes the account or passes two-factor
// authentication. The user is named by the identity token of the sign-in; an unknown one is refused.
namespace Corvanta::Demo::AccountRequests {

Backend::AccountInfoEntity SetDisplayName(const std::string &idToken, const std::string &name);
void Delete(const std::string &idToken);
// Passes for any signed-in account: a room that asks for a second factor checks the account before it
// asks for the code, which is then verified by VerifyMFA.
void CheckMFAState(const std::string &idToken);
// Whether `code` is the account's current time-based code; the room must exist.
bool VerifyMFA(const std::string &idToken, const std::string &roomHash, const std::string &code);
// Activation switches two-factor authentication on with a new secret and mails it; deactivation
// switches it off; a password reset mails a reset link.
void SendAccountEmail(const std::string &idToken, Backend::AccountEmail email);

} // namespace Corvanta::Demo::AccountRequests
