#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Corvanta::Backend {

// The access token that room connections carry, as the sign-in issued it.
struct AuthToken {
    int32_t kind = 0;
    std::string token;
};

// Holds the sign-in tokens that the back-end requests carry.
class AuthenticationProvider {
public:
    // Forgets the stored sign-in: the next request goes out without tokens.
    void ClearAuthTokens();
    bool IsLoggedIn() const;
    // Empty while nobody is signed in.
    std::optional<AuthToken> GetAccessToken() const;
};

} // namespace Corvanta::Backend
