#pragma once

#include <string>

// The room the client rejoins on its next start, and the rooms the user last entered stream-only, as
// kept in the settings.
namespace SavedRoom {

// Keeps the room for the next start and records whether it was entered stream-only.
void Remember(const std::string &roomId, const std::string &roomHash, bool streamOnly);
// The next start rejoins no room; the stream-only list stays.
void Forget();
bool WasStreamOnly(const std::string &roomId);

} // namespace SavedRoom
