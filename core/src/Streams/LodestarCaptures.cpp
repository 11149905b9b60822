#include "Streams/LodestarCaptures.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/StreamUtils.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoRoomDelegate.h"

#include <algorithm>

namespace Corvanta {

LodestarCaptures &LodestarCaptures::Instance()
{
    static LodestarCaptures captures;
    return captures;
}

void LodestarCaptures::RememberSources(const std::vector<LodestarSourceInfo> &sources)
{
    std::lock_guard lock(mutex);
    lastReport = sources;
}

std::optional<LodestarSourceInfo> LodestarCaptures::FindSource(const std::string &sourceId)
{
    std::optional<std::vector<LodestarSourceInfo>> known;
    {
        std::lock_guard lock(mutex);
        known = lastReport;
    }
    if (!known)
        known = Backend::GetServiceBackend().GetLodestarSources();
    const auto found = std::find_if(known->begin(), known->end(),
                                    [&](const LodestarSourceInfo &source) { return source.id == sourceId; });
    if (found == known->end())
        return std::nullopt;
    return *found;
}

bool LodestarCaptures::Start(const std::string &streamId, const LodestarStreamParameters &parameters)
{
    if (streamId.empty())
        return false;
    End(streamId);
    const auto source = FindSource(parameters.sourceId);
    if (!source)
        return false;

    TestPatternSettings pattern;
    const int32_t height = parameters.videoHeight > 0 ? parameters.videoHeight : static_cast<int32_t>(source->height);
    pattern.height = height;
    pattern.width = source->height > 0 ? static_cast<int32_t>(int64_t(source->width) * height / source->height) & ~1
                                       : StreamUtils::GetDefaultDimensionsForResolution(height).first;
    pattern.frameRate = source->frameRate > 0 ? source->frameRate : 30;
    pattern.colorCharacteristics = source->colorCharacteristics;
    auto capture = Capture{parameters, *source, std::make_shared<TestPatternSource>(pattern)};
    if (const auto delegate = Backend::GetRoomBackend().GetRoomDelegate())
        capture.pattern->Start(delegate->GetVideoFrameCallback(streamId));
    {
        std::lock_guard lock(mutex);
        captures[streamId] = std::move(capture);
    }
    // Observers started before the capture report what it now delivers.
    thread.Post([this, streamId] {
        Report(streamId, false);
        Report(streamId, true);
    });
    return true;
}

bool LodestarCaptures::End(const std::string &streamId)
{
    std::shared_ptr<TestPatternSource> stopped;
    {
        std::lock_guard lock(mutex);
        const auto it = captures.find(streamId);
        if (it == captures.end())
            return false;
        stopped = std::move(it->second.pattern);
        captures.erase(it);
    }
    // Outside the lock: stopping waits for a delivery in progress.
    if (stopped)
        stopped->Stop();
    return true;
}

void LodestarCaptures::ObserveSource(const std::string &streamId,
                                     OutgoingStreamManager::LodestarMetadataCallback callback)
{
    {
        std::lock_guard lock(mutex);
        sourceObservers[streamId] = std::move(callback);
    }
    thread.Post([this, streamId] { Report(streamId, false); });
}

void LodestarCaptures::ObserveFrames(const std::string &streamId,
                                     OutgoingStreamManager::LodestarMetadataCallback callback)
{
    {
        std::lock_guard lock(mutex);
        frameObservers[streamId] = std::move(callback);
    }
    thread.Post([this, streamId] { Report(streamId, true); });
}

void LodestarCaptures::StopObserving(const std::string &streamId, bool frames)
{
    std::lock_guard lock(mutex);
    (frames ? frameObservers : sourceObservers).erase(streamId);
}

void LodestarCaptures::Report(const std::string &streamId, bool frames)
{
    std::lock_guard lock(mutex);
    const auto capture = captures.find(streamId);
    const Observers &observers = frames ? frameObservers : sourceObservers;
    const auto observer = observers.find(streamId);
    if (capture == captures.end() || observer == observers.end() || !observer->second)
        return;
    observer->second(frames ? FrameMetadataOf(capture->second) : capture->second.source.metadata);
}

// The application renders what the capture asks for: the selected height, depth, colour and layout.
LodestarMetadata LodestarCaptures::FrameMetadataOf(const Capture &capture)
{
    LodestarMetadata frames = capture.source.metadata;
    const auto &media = capture.parameters.media;
    const int32_t height = static_cast<int32_t>(media.resolution);
    if (height > 0) {
        frames.height = height;
        frames.width = StreamUtils::GetDefaultDimensionsForResolution(height).first;
    }
    if (media.frameRate > 0)
        frames.frameRate = media.frameRate;
    frames.pixelFormat = StreamUtils::GetPixelFormatBitDepth(media.pixelFormat) == 10 ? LodestarPixelFormat::V210
                                                                                       : LodestarPixelFormat::UYVY;
    frames.colorCharacteristics = media.colorCharacteristics;
    if (media.channelLayout != StreamAudioChannelLayout::Default)
        frames.audioChannelLayout = media.channelLayout;
    frames.hasAudio = frames.hasAudio && frames.audioChannelLayout != StreamAudioChannelLayout::None;
    return frames;
}

// The manager's calls.

std::optional<LodestarSourceInfo> OutgoingStreamManager::GetLodestarSourceWithID(const std::string &sourceId) const
{
    return LodestarCaptures::Instance().FindSource(sourceId);
}

bool OutgoingStreamManager::StartCapture(const std::string &streamId, const LodestarStreamSettings &settings, bool)
{
    return LodestarCaptures::Instance().Start(streamId, settings.GetParameters());
}

void OutgoingStreamManager::StopLodestarSourceMetadataObserver(const std::string &streamId)
{
    StopStreamMetadataObserver(streamId);
}

void OutgoingStreamManager::StartLodestarFrameMetadataObserver(const std::string &streamId,
                                                               LodestarMetadataCallback callback)
{
    LodestarCaptures::Instance().ObserveFrames(streamId, std::move(callback));
}

void OutgoingStreamManager::StopLodestarFrameMetadataObserver(const std::string &streamId)
{
    LodestarCaptures::Instance().StopObserving(streamId, true);
}

} // namespace Corvanta
