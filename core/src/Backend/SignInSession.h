#pragma once

#include "Backend/AccountBackend.h"

namespace Corvanta::Backend {

// Makes a completed sign-in the client's: keeps its tokens in the credential store, caches the
// account and remembers its e-mail for the next sign-in. Returns the account.
AccountInfoEntity AdoptSignIn(const SignInGrant &grant);
// The identity token of the stored sign-in, by which the service knows the user; throws
// Backend::Exception ("Not signed in", 401) when nobody is signed in.
std::string SignedInIdToken();

} // namespace Corvanta::Backend
