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
// A file that others may read or write is narrowed to the user alone (with a log line) before it is
// read; one that another user owns, or that is not a plain file, is ignored, as if nobody had signed in.
std::optional<Credentials> Load();
bool Store(const Credentials &credentials);
void Clear();
} // namespace CredentialStore

} // namespace Corvanta::Backend
