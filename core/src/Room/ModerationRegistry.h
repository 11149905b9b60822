#pragma once

#include <functional>

namespace Corvanta::Backend {
class ModerationService;
}

namespace Corvanta {

// The moderation services of the rooms the client is in, so that the back end can play the
// server's side of them (session ends, lockdown changes, recording announcements). The function
// runs under the registry's lock, so no service is destroyed while it is used; it must only emit.
void ForEachModerationService(const std::function<void(Backend::ModerationService &)> &function);

} // namespace Corvanta
