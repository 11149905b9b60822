#include "Demo/DemoBackend.h"

#include "Corvanta/DeckLinkDevice.h"
#include "Corvanta/DeckLinkManager.h"
#include "Corvanta/DeckLinkStreamSettings.h"
#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/StreamSettings.h"
#include "Corvanta/StreamSourceUtils.h"
#include "Corvanta/TestPatternSource.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"
#include "Demo/DemoSources.h"
#include "Demo/RoomEngine.h"
#include "Devices/MachineCameras.h"

namespace Corvanta::Demo {

void DemoBackend::ApplyRemoteInput(const std::string &text)
{
    // The demo has no application to drive: what would be carried out is recorded.
    ClientTraffic::Instance().appliedRemoteInput.Add(text);
}

bool DemoBackend::CanPublish(const StreamSettings &settings)
{
    try {
        DemoService::Instance().ThrowIfArmed("VideoRoom.StartOutgoingStream");
    } catch (const Backend::Exception &) {
        return false;
    }
    const auto *device = dynamic_cast<const DeviceStreamSettings *>(&settings);
    if (!device)
        return true;
    const auto &parameters = device->GetParameters();
    if (parameters.videoDevice >= 0) {
        // A machine's camera, or else one of the demo data's test-pattern cameras.
        const auto camera = StreamSourceUtils::GetVideoCaptureDeviceWithIndex(parameters.videoDevice);
        return camera && (Devices::IsMachineCamera(camera->GetName()) || !DeviceStreamPattern(parameters).is_null());
    }
    return StreamSourceUtils::GetAudioCaptureDeviceWithIndex(parameters.media.audioInputDevice).has_value();
}

void DemoBackend::DestroySidecar(const std::string &sidecarId, const std::string &streamKey)
{
    DemoService::Instance().Answer("BackendAPIService.DestroySidecarWithStreamKey");
    // Only the owner of a known key may remove its sidecars; FindStreamKey throws for any other key.
    FindStreamKey(DemoService::Instance().Section("rooms"), streamKey);
    ClientTraffic::Instance().destroyedSidecars.Add(sidecarId + ":" + streamKey);
}

std::vector<LodestarSourceInfo> DemoBackend::GetLodestarSources()
{
    return LodestarSources();
}

std::vector<NDISource> DemoBackend::GetNDISources()
{
    return NDISources();
}

std::optional<TestPatternSettings> DemoBackend::GetNDISourcePictures(const std::string &name)
{
    const auto pattern = NDISourcePattern(name);
    if (pattern.is_null())
        return std::nullopt;
    return TestPatternSettings::FromJson(pattern.dump());
}

} // namespace Corvanta::Demo
