#include "Corvanta/DisplayPowerManager.h"

#include "Corvanta/Logger.h"

#include <mutex>

namespace Corvanta {

namespace {
std::mutex requestMutex;
}

std::shared_ptr<DisplayPowerManager> DisplayPowerManager::Instance()
{
    struct Constructible : DisplayPowerManager {};
    static const std::shared_ptr<DisplayPowerManager> instance = std::make_shared<Constructible>();
    return instance;
}

// X11 offers no per-application inhibition that outlives a crashed client safely, so the count is
// kept here and only reported; withdrawing more requests than were made never goes below zero.
void DisplayPowerManager::SetKeepDisplayAwake(bool keepAwake)
{
    std::lock_guard lock(requestMutex);
    if (keepAwake)
        ++keepAwakeRequests;
    else if (keepAwakeRequests > 0)
        --keepAwakeRequests;
    LOG(Logger::Debug, "Display", "Keep-awake requests: %d", keepAwakeRequests);
}

int DisplayPowerManager::GetKeepAwakeRequests() const
{
    std::lock_guard lock(requestMutex);
    return keepAwakeRequests;
}

} // namespace Corvanta
