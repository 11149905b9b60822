/*
 * Adds and removes observers of published frames, and reads back applied remote input, destroyed
 * sidecars and started remote browsers from the recorded traffic.
 */
#include "Corvanta/Testing.h"

#include "Demo/ClientTraffic.h"
#include "Demo/PublishedFrames.h"

namespace Corvanta::Testing {

// Keep the returned id, since removal goes by it; the observer itself is moved away.
int AddPublishedFrameObserver(PublishedFrameObserver observer)
{
    return Demo::PublishedFrames::Add(std::move(observer));
}

void RemovePublishedFrameObserver(int id)
{
    Demo::PublishedFrames::Remove(id);
}

std::vector<std::string> TakeAppliedRemoteInput()
{
    return Demo::ClientTraffic::Instance().appliedRemoteInput.Take();
}

std::vector<std::string> TakeDestroyedSidecars()
{
    return Demo::ClientTraffic::Instance().destroyedSidecars.Take();
}

std::vector<std::string> TakeStartedRemoteBrowsers()
{
    return Demo::ClientTraffic::Instance().startedRemoteBrowsers.Take();
}

} // namespace Corvanta::Testing
