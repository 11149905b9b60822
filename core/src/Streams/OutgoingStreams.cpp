/*
 * Keeps the outgoing streams in a map by id and answers lookups by id or by type, with one mutex
 * guarding each access. Lookups by id fall back to a second map, localStreams, which the type
 * queries and the removals leave alone. Streams are handed out as shared pointers, so one that a
 * caller holds outlives its removal. Starting a stream goes straight to the room back end.
 */
#include "Corvanta/OutgoingStreamManager.h"
#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/ScreenshareSettings.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/StreamSettings.h"
#include "Corvanta/VideoQualityAdapter.h"
#include "Corvanta/VideoRoom.h"

namespace Corvanta {

OptionalScreenshareSettings &OptionalScreenshareSettings::operator=(std::optional<ScreenshareSettings> given)
{
    // Each assignment makes a new immutable object, so whoever shares the previous one keeps its
    // old values; an empty optional leaves null.
    settings = given ? std::make_shared<const ScreenshareSettings>(std::move(*given)) : nullptr;
    return *this;
}

OutgoingStream::OutgoingStream(std::string id, std::shared_ptr<StreamCapture> capture, OutgoingStreamSettings settings)
    : id(std::move(id)), capture(std::move(capture)), settings(std::move(settings))
{
}

std::shared_ptr<OutgoingStream> OutgoingStreamManager::GetStream(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    // An id present in both maps gives the entry of streams.
    if (const auto it = streams.find(streamId); it != streams.end())
        return it->second;
    const auto local = localStreams.find(streamId);
    return local == localStreams.end() ? nullptr : local->second;
}

std::optional<OutgoingStreamSettings> OutgoingStreamManager::GetStreamSettings(const std::string &streamId) const
{
    // GetStream has released the mutex by the time the settings are read; the shared pointer keeps
    // the stream alive until then.
    const auto stream = GetStream(streamId);
    return stream ? std::optional(stream->GetSettings()) : std::nullopt;
}

bool OutgoingStreamManager::IsStreamTypeBeingCaptured(StreamType type, DAMIntegrationType damIntegrationType) const
{
    std::lock_guard lock(mutex);
    for (const auto &[id, stream] : streams) {
        if (StreamIdentifier(id, true).GetStreamType() != type)
            continue;
        // The integration type counts for DAM alone: a DAM stream with another integration is
        // passed over, while for other types the argument is ignored.
        if (type != StreamType::DAM || stream->GetSettings().damIntegrationType == damIntegrationType)
            return true;
    }
    return false;
}

std::vector<std::string> OutgoingStreamManager::GetStreamIdsOfType(StreamType type) const
{
    std::lock_guard lock(mutex);
    std::vector<std::string> ids;
    for (const auto &[id, stream] : streams)
        if (StreamIdentifier(id, true).GetStreamType() == type)
            ids.push_back(id);
    return ids;
}

void OutgoingStreamManager::AddStream(const std::shared_ptr<OutgoingStream> &stream)
{
    std::lock_guard lock(mutex);
    // A stream already registered under this id is replaced. The pointer must not be null.
    streams[stream->GetId()] = stream;
}

bool OutgoingStreamManager::RemoveStream(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    return streams.erase(streamId) > 0;
}

bool OutgoingStreamManager::RemoveStream(const std::shared_ptr<OutgoingStream> &stream)
{
    std::lock_guard lock(mutex);
    const auto it = stream ? streams.find(stream->GetId()) : streams.end();
    // Compares the object as well as the id: if A was replaced by B under the same id, removing A
    // returns false and B stays.
    if (it == streams.end() || it->second != stream)
        return false;
    streams.erase(it);
    return true;
}

void OutgoingStreamManager::RemoveAllStreams()
{
    std::lock_guard lock(mutex);
    streams.clear();
}

void VideoRoom::StartOutgoingStream(const OutgoingStreamSettings &settings, const std::string &streamId)
{
    Backend::GetRoomBackend().PublishStream(streamId, settings);
}

void StreamCapture::SetVideoQualityAdapter(std::shared_ptr<VideoQualityAdapter> adapter)
{
    std::lock_guard lock(adapterMutex);
    videoQualityAdapter = std::move(adapter);
}

std::shared_ptr<VideoQualityAdapter> StreamCapture::GetVideoQualityAdapter() const
{
    std::lock_guard lock(adapterMutex);
    // The copy keeps the adapter alive for the caller even if another one is set meanwhile.
    return videoQualityAdapter;
}

void StreamCapture::SetLocalMirroringEnabled(bool enabled)
{
    localMirroring = enabled;
}

} // namespace Corvanta
