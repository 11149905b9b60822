#include "Corvanta/Backend/AuthenticationProvider.h"

#include "Corvanta/Backend/CredentialStore.h"

namespace Corvanta::Backend {

void AuthenticationProvider::ClearAuthTokens()
{
    CredentialStore::Clear();
}

bool AuthenticationProvider::IsLoggedIn() const
{
    return GetAccessToken().has_value();
}

std::optional<AuthToken> AuthenticationProvider::GetAccessToken() const
{
    const auto credentials = CredentialStore::Load();
    if (!credentials || credentials->accessToken.empty())
        return std::nullopt;
    return AuthToken{0, credentials->accessToken};
}

} // namespace Corvanta::Backend
