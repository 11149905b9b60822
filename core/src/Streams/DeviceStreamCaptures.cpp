#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/Stream/CameraPreview.h"
#include "Corvanta/Stream/DeviceCapture.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoRoom.h"
#include "Streams/DeviceStreamNames.h"
#include "Streams/LocalMicrophones.h"
#include "Streams/MachineCameraCapture.h"
#include "Streams/PublishedMediaMainDevice.h"

namespace Corvanta {
namespace {

constexpr const char *DeviceStreamCapturesCategory = "DeviceStream";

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

bool OutgoingStreamManager::ApplyStreamSettings(const std::string &streamId, const DeviceStreamSettings &settings)
{
    // The participant's own camera follows the devices the settings name, the engine their size and rate.
    MainDevice::Apply(streamId, settings);
    const auto &parameters = settings.GetParameters();
    return Backend::GetRoomBackend().ApplyStreamSettings(streamId, parameters.width, parameters.height,
                                                            parameters.frameRate);
}

bool OutgoingStreamManager::StartCapture(const std::string &streamId, const DeviceStreamSettings &settings, bool)
{
    if (streamId.empty())
        return false;
    // Under the id of the participant's running camera stream (the device settings confirmed in the
    // room) the settings go to that stream, not to a preview of their own.
    if (MainDevice::Apply(streamId, settings))
        return true;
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
    const auto format = Stream::CameraFormatOf(parameters);
    if (videoName.empty())
        camera->Stop();
    else
        camera->Start(videoName, format.width, format.height, format.frameRate);
    const auto capture = std::make_shared<Stream::DeviceCapture>(videoName, audioName);
    const bool capturing = camera->IsRunning() || !audioName.empty();
    {
        std::lock_guard lock(mutex);
        if (!capturing) {
            localCaptures.erase(streamId);
            localStreams.erase(streamId);
        } else {
            localStreams[streamId] = std::make_shared<OutgoingStream>(
                streamId, capture, OutgoingStreamSettings{static_cast<int>(settings.GetStreamType()), videoName});
        }
    }
    if (!capturing) {
        LocalMicrophones::End(streamId);
        return false;
    }
    // The microphone follows the newest capture's audio switch (the simulated microphones carry no sound).
    LocalMicrophones::Start(streamId, audioName, capture);
    return true;
}

} // namespace Corvanta
