#include "Demo/DemoBackend.h"

#include "Corvanta/StreamSettings.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"
#include "Demo/DemoSources.h"
#include "Demo/RoomEngine.h"

namespace Corvanta::Demo {

void DemoBackend::ApplyRemoteInput(const std::string &text)
{
    // The demo has no application to drive: what would be carried out is recorded.
    ClientTraffic::Instance().appliedRemoteInput.Add(text);
}

void DemoBackend::PublishStream(const std::string &streamId, const StreamSettings &settings)
{
    RoomEngine::Instance().PublishMedia(streamId, settings.Clone());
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

} // namespace Corvanta::Demo
