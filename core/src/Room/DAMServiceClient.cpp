#include "Corvanta/Backend/DAMServiceClient.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/DAMStreamSettings.h"
#include "Corvanta/FilePlayback.h"


namespace Corvanta {

DAMStreamSettings::DAMStreamSettings(DAMIntegrationType integrationType, std::string sidecarStreamId, std::string url)
    : integrationType(integrationType), sidecarStreamId(std::move(sidecarStreamId)), url(std::move(url))
{
}

StreamIdentifier DAMStreamSettings::GenerateStreamID(const std::string &ownerId) const
{
    return StreamIdentifier(StreamType::DAM, ownerId, sidecarStreamId);
}

} // namespace Corvanta

namespace Corvanta::Backend {

DAMServiceClient::DAMServiceClient(std::string roomId) : roomId(std::move(roomId)) {}

DAMServiceClient::~DAMServiceClient() = default;

// The sidecar reports the whole room after every change, later than the request; the report is
// dropped with the client.
void DAMServiceClient::PublishStatus()
{
    QMetaObject::invokeMethod(
        this, [this] { emit PlaybackStatusUpdated(GetServiceBackend().GetLibrarySidecarStreams(roomId)); },
        Qt::QueuedConnection);
}

QFuture<std::string> DAMServiceClient::StartStream(const std::string &fileId, PlaybackControlPrivileges)
{
    return Async::Run([room = roomId, fileId] { return GetServiceBackend().StartLibrarySidecarStream(room, fileId); })
        .then(this, [this](const std::string &id) {
            PublishStatus();
            return id;
        });
}

QFuture<void> DAMServiceClient::RemoveStream(const std::string &id)
{
    return Async::Run([id] { return GetServiceBackend().RemoveLibrarySidecarStream(id); }).then(this, [this](bool removed) {
        if (removed)
            PublishStatus();
    });
}

void DAMServiceClient::PlayStream(const std::string &id)
{
    if (const auto playback = GetServiceBackend().GetLibrarySidecarPlayback(id)) {
        playback->Play();
        PublishStatus();
    }
}

void DAMServiceClient::PauseStream(const std::string &id)
{
    if (const auto playback = GetServiceBackend().GetLibrarySidecarPlayback(id)) {
        playback->Pause();
        PublishStatus();
    }
}

int DAMServiceClient::SeekStream(const std::string &id, int64_t ms, bool relative)
{
    const auto playback = GetServiceBackend().GetLibrarySidecarPlayback(id);
    if (!playback)
        return 0;
    playback->Seek(relative ? playback->GetPositionMs() + ms : ms, false);
    PublishStatus();
    return 1;
}

int DAMServiceClient::SetStreamVolume(const std::string &id, double volume)
{
    const auto playback = GetServiceBackend().GetLibrarySidecarPlayback(id);
    if (!playback)
        return 0;
    playback->SetVolume(volume);
    PublishStatus();
    return 1;
}

// The demo's sidecar does not wait for its viewers: their buffering changes nothing.
void DAMServiceClient::SetStreamStatus(const std::string &, bool) {}

} // namespace Corvanta::Backend
