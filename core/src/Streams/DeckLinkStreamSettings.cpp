#include "Corvanta/DeckLinkStreamSettings.h"

#include "Corvanta/DeckLinkDevice.h"
#include "Corvanta/DeckLinkManager.h"

namespace Corvanta {

std::string DeckLinkStreamSettings::GetDeviceName() const
{
    if (parameters.deviceId < 0)
        return {};
    const auto device = DeckLinkManager::Instance()->GetDeviceFromId(static_cast<uint64_t>(parameters.deviceId));
    return device ? device->GetName() : std::string();
}

} // namespace Corvanta
