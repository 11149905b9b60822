/*
 * Turns a granted sign-in into the client's stored state, and reads the identity token back from
 * that store for requests that need it.
 */
#include "Backend/SignInSession.h"

#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"

namespace Corvanta::Backend {

AccountInfoEntity AdoptSignIn(const SignInGrant &grant)
{
    // Storing comes first: when it fails, the exception leaves the cached account and the
    // remembered e-mail as they were.
    if (!CredentialStore::Store(grant.credentials)) {
        LOG(Logger::Error, "Auth", "The sign-in could not be stored");
        throw Exception("The sign-in could not be saved on this computer.", "store_failed", 500);
    }
    AccountService::Instance()->SetAccountInfo(grant.account);
    Configuration::SetPropertyString(Settings::LastLoggedEmail, grant.account.email);
    LOG(Logger::Info, "Auth", "Signed in as user %s", grant.account.userId.c_str());
    return grant.account;
}

std::string SignedInIdToken()
{
    const auto credentials = CredentialStore::Load();
    if (!credentials)
        throw Exception("Not signed in", "401", 401);
    return credentials->idToken;
}

} // namespace Corvanta::Backend
