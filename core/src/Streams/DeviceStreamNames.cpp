#include "Streams/DeviceStreamNames.h"

#include "Corvanta/StreamSourceUtils.h"

namespace Corvanta {

std::string DeviceStreamVideoName(const DeviceStreamParameters &parameters)
{
    const auto device = StreamSourceUtils::GetVideoCaptureDeviceWithIndex(parameters.videoDevice);
    return device ? device->GetName() : std::string();
}

std::string DeviceStreamAudioName(const DeviceStreamParameters &parameters)
{
    const int index = parameters.media.audioInputDevice >= 0 ? parameters.media.audioInputDevice
                                                              : parameters.audioDeviceIndex;
    const auto device = StreamSourceUtils::GetAudioCaptureDeviceWithIndex(index);
    return device ? device->GetName() : std::string();
}

} // namespace Corvanta
