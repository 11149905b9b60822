/*
 * Previews NDI sources with test patterns. The service backend tells which pictures belong to a
 * source name, a TestPatternSource produces them, and the room delegate's callback for the stream
 * id receives them. A preview's entries in ndiPreviews and localStreams are added together and
 * removed together under the manager's mutex.
 */
#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/NDIStreamSettings.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Corvanta/StreamMetadata.h"
#include "Room/CoreTaskThread.h"
#include "Streams/StreamMetadataObservers.h"

#include <optional>

namespace Corvanta {
namespace {

// The previews' reports go out on a core thread of their own, as a receiver's would.
CoreTaskThread &NDIPreviewCapturesThread()
{
    static CoreTaskThread thread;
    return thread;
}

// The picture fields follow the pattern's settings; the sound fields are the same for each source.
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
    // A preview already running under the id ends first, and stays ended if the new source turns
    // out to be unknown.
    EndNDICapture(streamId);
    auto &backend = Backend::GetServiceBackend();
    const auto pictures = backend.GetNDISourcePictures(settings.GetParameters().sourceName);
    const auto delegate = Backend::GetRoomBackend().GetRoomDelegate();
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

// False means that no NDI preview had the id, which lets EndCapture go on to the other kinds of
// capture.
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
    // Outside the lock: stopping waits for a delivery in progress.
    stopped->Stop();
    return true;
}

void OutgoingStreamManager::ReportNDIPreviewMetadata(const std::string &streamId)
{
    std::optional<NDIMetadata> metadata;
    {
        std::lock_guard lock(mutex);
        // The metadata is copied under the lock, so the posted task depends on neither the manager
        // nor the source, and the preview may end before it runs. An id without a preview posts
        // nothing.
        if (const auto it = ndiPreviews.find(streamId); it != ndiPreviews.end())
            metadata = NDIPreviewCapturesMetadataOf(it->second->GetSettings());
    }
    if (metadata)
        NDIPreviewCapturesThread().Post(
            [streamId, record = *metadata] { StreamMetadataObservers::Instance().Deliver(streamId, record); });
}

} // namespace Corvanta
