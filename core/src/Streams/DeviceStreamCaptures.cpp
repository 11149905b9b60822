#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/Stream/CameraPreview.h"
#include "Corvanta/Stream/DeviceCapture.h"
#include "Corvanta/StreamSourceUtils.h"
#include "Corvanta/VideoRoom.h"

namespace Corvanta {
namespace {

constexpr const char *DeviceStreamCapturesCategory = "DeviceStream";

std::string DeviceStreamVideoName(const DeviceStreamParameters &parameters)
{
    const auto device = StreamSourceUtils::GetVideoCaptureDeviceWithIndex(parameters.videoDevice);
    return device ? device->GetName() : std::string();
}

std::string DeviceStreamAudioName(const DeviceStreamParameters &parameters)
{
    const auto device = StreamSourceUtils::GetAudioCaptureDeviceWithIndex(parameters.media.audioInputDevice);
    return device ? device->GetName() : std::string();
}

} // namespace

void VideoRoom::StartOutgoingStream(const StreamSettings &settings, std::string &streamId)
{
    auto &backend = Backend::GetServiceBackend();
    if (!Backend::GetRoomBackend().GetRoomDelegate()) {
        LOG(Logger::Warning, DeviceStreamCapturesCategory, "No room to publish a stream into");
        return;
    }
    if (!backend.CanPublish(settings)) {
        LOG(Logger::Warning, DeviceStreamCapturesCategory, "The engine refused to publish a stream of type %d",
            static_cast<int>(settings.GetStreamType()));
        return;
    }
    const std::string id = settings.GenerateStreamID(GetUserID()).ToString(true);
    if (GetOutgoingStreamManager()->ApplyStreamSettings(id, settings))
        streamId = id;
}

bool OutgoingStreamManager::StartCapture(const std::string &streamId, const DeviceStreamSettings &settings, bool)
{
    if (streamId.empty())
        return false;
    const auto &parameters = settings.GetParameters();
    const std::string videoName = DeviceStreamVideoName(parameters);
    const std::string audioName = DeviceStreamAudioName(parameters);
    std::shared_ptr<Stream::CameraPreview> camera;
    {
        std::lock_guard lock(mutex);
        auto &running = localCaptures[streamId];
        if (!running)
            running = std::make_shared<Stream::CameraPreview>(streamId);
        camera = running;
    }
    // The simulated microphones carry no sound: only the camera has something to capture.
    if (videoName.empty())
        camera->Stop();
    else
        camera->Start(videoName);
    std::lock_guard lock(mutex);
    if (!camera->IsRunning() && audioName.empty()) {
        localCaptures.erase(streamId);
        localStreams.erase(streamId);
        return false;
    }
    localStreams[streamId] = std::make_shared<OutgoingStream>(
        streamId, std::make_shared<Stream::DeviceCapture>(videoName, audioName),
        OutgoingStreamSettings{static_cast<int>(settings.GetStreamType()), videoName});
    return true;
}

} // namespace Corvanta
