#include "Backend/ServiceBackend.h"
#include "Corvanta/NDIStreamSettings.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Room/CoreTaskThread.h"

#include <map>
#include <mutex>

namespace Corvanta {
namespace {

// The observers of the NDI previews, by stream id. Reports go out on one core thread and under the
// lock, so that once Stop has returned no report for that id is still running.
class NDIPreviewCapturesObservers {
public:
    static NDIPreviewCapturesObservers &Instance()
    {
        static NDIPreviewCapturesObservers observers;
        return observers;
    }

    void Start(const std::string &streamId, NDIMetadata metadata, OutgoingStreamManager::NDIMetadataCallback callback)
    {
        uint64_t generation = 0;
        {
            std::lock_guard lock(mutex);
            generation = ++lastGeneration;
            running[streamId] = {generation, std::move(callback)};
        }
        thread.Post([this, streamId, generation, metadata] {
            std::lock_guard lock(mutex);
            const auto it = running.find(streamId);
            if (it != running.end() && it->second.generation == generation && it->second.callback)
                it->second.callback(metadata);
        });
    }

    void Stop(const std::string &streamId)
    {
        std::lock_guard lock(mutex);
        running.erase(streamId);
    }

private:
    struct Observer {
        uint64_t generation = 0;
        OutgoingStreamManager::NDIMetadataCallback callback;
    };

    std::mutex mutex;
    std::map<std::string, Observer> running;
    uint64_t lastGeneration = 0;
    CoreTaskThread thread;
};

NDIMetadata NDIPreviewCapturesMetadataOf(const TestPatternSettings &pictures)
{
    NDIMetadata metadata;
    metadata.width = pictures.width;
    metadata.height = pictures.height;
    metadata.frameRate = pictures.frameRate;
    metadata.colorCharacteristics = pictures.colorCharacteristics;
    // The sources of the network carry stereo sound at 48 kHz.
    metadata.audioSampleRate = 48000;
    metadata.audioChannelLayout = 2;
    return metadata;
}

} // namespace

bool OutgoingStreamManager::StartCapture(const std::string &streamId, const NDIStreamSettings &settings, bool)
{
    if (streamId.empty())
        return false;
    EndNDICapture(streamId);
    auto &backend = Backend::GetServiceBackend();
    const auto pictures = backend.GetNDISourcePictures(settings.GetParameters().sourceName);
    const auto delegate = backend.GetRoomDelegate();
    if (!pictures || !delegate)
        return false;
    auto source = std::make_shared<TestPatternSource>(*pictures);
    source->Start(delegate->GetVideoFrameCallback(streamId));
    std::lock_guard lock(mutex);
    ndiPreviews[streamId] = std::move(source);
    localStreams[streamId] = std::make_shared<OutgoingStream>(
        streamId, std::make_shared<StreamCapture>(static_cast<int>(StreamType::NDI)),
        OutgoingStreamSettings{static_cast<int>(StreamType::NDI), settings.GetParameters().sourceName});
    return true;
}

bool OutgoingStreamManager::EndNDICapture(const std::string &streamId)
{
    std::shared_ptr<TestPatternSource> stopped;
    {
        std::lock_guard lock(mutex);
        const auto it = ndiPreviews.find(streamId);
        if (it == ndiPreviews.end())
            return false;
        stopped = std::move(it->second);
        ndiPreviews.erase(it);
        localStreams.erase(streamId);
    }
    NDIPreviewCapturesObservers::Instance().Stop(streamId);
    // Outside the lock: stopping waits for a delivery in progress.
    stopped->Stop();
    return true;
}

bool OutgoingStreamManager::StartNDIMetadataObserver(const std::string &streamId, NDIMetadataCallback callback)
{
    std::optional<NDIMetadata> metadata;
    {
        std::lock_guard lock(mutex);
        if (const auto it = ndiPreviews.find(streamId); it != ndiPreviews.end())
            metadata = NDIPreviewCapturesMetadataOf(it->second->GetSettings());
    }
    if (!metadata)
        return false;
    NDIPreviewCapturesObservers::Instance().Start(streamId, *metadata, std::move(callback));
    return true;
}

void OutgoingStreamManager::StopNDIMetadataObserver(const std::string &streamId)
{
    NDIPreviewCapturesObservers::Instance().Stop(streamId);
}

} // namespace Corvanta
