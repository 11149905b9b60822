/*
 * Counts the process's keep-awake requests and holds a single inhibitor while at least one is
 * open.
 */
#include "Corvanta/DisplayPowerManager.h"

#include "Corvanta/Logger.h"
#include "Display/XScreenSaverInhibitor.h"

namespace Corvanta {

std::shared_ptr<DisplayPowerManager> DisplayPowerManager::Instance()
{
    // The derived type gives make_shared a public constructor to call.
    struct Constructible : DisplayPowerManager {};
    static const std::shared_ptr<DisplayPowerManager> instance = std::make_shared<Constructible>();
    return instance;
}

DisplayPowerManager::DisplayPowerManager() = default;
DisplayPowerManager::~DisplayPowerManager() = default;

// Requests nest: after two of them, the first release takes the count from 2 to 1 and changes
// nothing, and the second destroys the inhibitor, which gives the display back. A surplus release
// leaves the count at 0.
void DisplayPowerManager::SetKeepDisplayAwake(bool keepAwake)
{
    std::lock_guard lock(mutex);
    if (keepAwake) {
        // The server is asked once for all nested requests; the display named now is the one held.
        if (++keepAwakeRequests == 1)
            inhibitor = std::make_unique<XScreenSaverInhibitor>();
    } else if (keepAwakeRequests > 0 && --keepAwakeRequests == 0) {
        inhibitor.reset();
    }
    LOG(Logger::Debug, "Display", "Keep-awake requests: %d", keepAwakeRequests);
}

int DisplayPowerManager::GetKeepAwakeRequests() const
{
    std::lock_guard lock(mutex);
    return keepAwakeRequests;
}

} // namespace Corvanta
