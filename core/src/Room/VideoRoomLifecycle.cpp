#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/VideoRoom.h"

#include "Corvanta/Logger.h"
#include "Demo/DemoService.h"

namespace Corvanta {

std::shared_ptr<OutgoingStreamManager> VideoRoom::GetOutgoingStreamManager() const
{
    static const auto manager = std::make_shared<OutgoingStreamManager>();
    return manager;
}

void OutgoingStreamManager::EndAllCaptures()
{
    Demo::DemoService::Instance().ThrowIfArmed("OutgoingStreamManager.EndAllCaptures");
    LOG(Logger::Debug, "VideoRoom", "All local captures ended");
}

} // namespace Corvanta
