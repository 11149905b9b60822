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

#include <map>
#include <mutex>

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
    if (parameters.videoDevice >= 0)
        return !DeviceStreamPattern(parameters).is_null();
    return StreamSourceUtils::GetAudioCaptureDeviceWithIndex(parameters.media.audioInputDevice).has_value();
}

void DemoBackend::DestroySidecar(const std::string &sidecarId, const std::string &streamKey)
{
    DemoService::Instance().Answer("BackendAPIService.DestroySidecarWithStreamKey");
    // Only the owner of a known key may remove its sidecars; FindStreamKey throws for any other key.
    FindStreamKey(DemoService::Instance().Section("rooms"), streamKey);
    ClientTraffic::Instance().destroyedSidecars.Add(sidecarId + ":" + streamKey);
}

namespace {

// The sidecars that run for each room; the service allows "sidecarsPerRoom" of them (2 by default).
struct Sidecars {
    std::mutex mutex;
    std::map<std::string, int> running;
    int next = 0;
};

Sidecars &RunningSidecars()
{
    static Sidecars sidecars;
    return sidecars;
}

int SidecarsPerRoom()
{
    return DemoService::Instance().Modify([](const nlohmann::json &data) { return data.value("sidecarsPerRoom", 2); });
}

} // namespace

bool DemoBackend::IsSidecarsLimitReached(const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.IsSidecarsLimitReached");
    const int limit = SidecarsPerRoom();
    auto &sidecars = RunningSidecars();
    std::lock_guard lock(sidecars.mutex);
    return sidecars.running[roomId] >= limit;
}

void DemoBackend::DestroyAllSidecars(const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.DestroyAllSidecars");
    auto &sidecars = RunningSidecars();
    std::lock_guard lock(sidecars.mutex);
    sidecars.running.erase(roomId);
    ClientTraffic::Instance().destroyedSidecars.Add("all:" + roomId);
}

std::string DemoBackend::StartRemoteBrowser(const std::string &roomId, const std::string &streamName,
                                            const std::string &appTitle, const std::string &url)
{
    DemoService::Instance().Answer("RemoteAppService.StartRemoteBrowser");
    ClientTraffic::Instance().startedRemoteBrowsers.Add(roomId + "|" + streamName + "|" + appTitle + "|" + url);
    auto &sidecars = RunningSidecars();
    std::lock_guard lock(sidecars.mutex);
    ++sidecars.running[roomId];
    return "remote-browser-" + std::to_string(++sidecars.next);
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
