#include "Corvanta/DeviceStreamSettings.h"

#include "Corvanta/VideoRoomDelegate.h"

namespace Corvanta {

BasicStreamSettings DeviceStreamSettings::GetBasicSettings() const
{
    return BasicStreamSettings{parameters.width, parameters.height, parameters.frameRate};
}

StreamType DeviceStreamSettings::GetStreamType() const
{
    return parameters.deviceKind == DeviceStreamKind::Elgato ? StreamType::Elgato : StreamType::Device;
}

} // namespace Corvanta
