#include "Corvanta/DeviceStreamSettings.h"

#include "Corvanta/VideoRoomDelegate.h"

namespace Corvanta {

BasicStreamSettings DeviceStreamSettings::GetBasicSettings() const
{
    return BasicStreamSettings{parameters.width, parameters.height, parameters.frameRate};
}

} // namespace Corvanta
