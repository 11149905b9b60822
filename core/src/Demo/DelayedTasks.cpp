#include "Demo/DelayedTasks.h"

#include "Demo/DataChannel.h"
#include "Room/CoreTaskThread.h"

namespace Corvanta::Demo {

CoreTaskThread &DelayedTasks()
{
    // The channel is made first so that it outlives this thread's last task at exit.
    DataChannel::Instance();
    static CoreTaskThread thread;
    return thread;
}

} // namespace Corvanta::Demo
