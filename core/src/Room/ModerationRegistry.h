#pragma once

#include <functional>
#include <string>

namespace Corvanta::Backend {
class ModerationService;
}

namespace Corvanta {

// The moderation services of the rooms the client is in, so that the demo service can play the
// server's side of them (session ends, lockdown changes, recording announcements). The function
// runs under the registry's lock, so no service is destroyed while it is used; it must only emit.
void ForEachModerationService(const std::function<void(Backend::ModerationService &)> &function);
// Kept with the engine's other moderation requests for tests ("lockdown:1", "end-session").
void RecordModerationRequest(const std::string &request);
// The number of people waiting to be let in changes on the service.
void SetWaitingParticipantCount(int count);

} // namespace Corvanta
