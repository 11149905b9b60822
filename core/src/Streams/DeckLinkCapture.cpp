#include "Corvanta/DeckLinkManager.h"
#include "Corvanta/DeckLinkStreamSettings.h"
#include "Corvanta/OutgoingStreamManager.h"

namespace Corvanta {

bool OutgoingStreamManager::StartCapture(const std::string &streamId, const DeckLinkStreamSettings &settings, bool)
{
    if (streamId.empty())
        return false;
    const auto &parameters = settings.GetParameters();
    return DeckLinkManager::Instance()->StartInputPreview(streamId, parameters.deviceId, parameters.displayMode);
}

} // namespace Corvanta
