#pragma once

#include "Corvanta/DeviceStreamSettings.h"

#include <string>

namespace Corvanta {

// The names of the devices a device stream captures, as StreamSourceUtils lists them; empty for none.
// A device stream's dialog names its microphone in the media block, the participant's camera settings
// (the device settings' preview) in their own field.
std::string DeviceStreamVideoName(const DeviceStreamParameters &parameters);
std::string DeviceStreamAudioName(const DeviceStreamParameters &parameters);

} // namespace Corvanta
