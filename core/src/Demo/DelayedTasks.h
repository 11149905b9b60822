#pragma once

namespace Corvanta {
class CoreTaskThread;
}

namespace Corvanta::Demo {

// The demo service's thread for answers it gives after a while (a host's decision, a state broadcast
// once a member has subscribed).
CoreTaskThread &DelayedTasks();

} // namespace Corvanta::Demo
