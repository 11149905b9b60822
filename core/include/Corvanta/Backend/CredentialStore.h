#pragma once

#include <optional>
#include <string>

namespace Corvanta::Backend {

// The signed-in user's tokens. Kept apart from the configuration store, in a file only the user
// can read, and never written to the log.
struct Credentials {
    std::string accessToken;
    std::string refreshToken;
    std::string idToken;
    long long expiresAt = 0; // seconds since the epoch
};

namespace CredentialStore {
std::optional<Credentials> Load();
bool Store(const Credentials &credentials);
void Clear();
} // namespace CredentialStore

} // namespace Corvanta::Backend
