/*
 * Connects the clients of library sidecar streams with the back ends and tells the clients about
 * changes. Requests go to a back end, and those that succeed in changing a stream end in
 * PublishStatus, which queues a fresh report for the client's room. A registry of live clients,
 * guarded by one mutex, lets the service address all of them at once. Signals are emitted from
 * queued calls on the client's thread, not from within the request.
 */
#include "Corvanta/Backend/DAMServiceClient.h"

#include "Backend/LibraryBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/FilePlayback.h"
#include "Room/DAMServiceClients.h"

#include <mutex>
#include <set>

namespace Corvanta::Backend {

namespace {

// Every client alive, so that the service can report a sidecar's failure to the rooms' clients.
struct DAMServiceClientRegistry {
    std::mutex mutex;
    // Plain pointers that own nothing; they stay valid because each client removes itself in its
    // destructor.
    std::set<DAMServiceClient *> clients;
};

DAMServiceClientRegistry &DAMServiceClients()
{
    // Built on first use, which C++ does once even when several threads arrive together.
    static DAMServiceClientRegistry registry;
    return registry;
}

} // namespace

DAMServiceClient::DAMServiceClient(std::string roomId) : roomId(std::move(roomId))
{
    auto &registry = DAMServiceClients();
    std::lock_guard lock(registry.mutex);
    registry.clients.insert(this);
}

// Waits for the mutex, so a client cannot leave the registry while a report is walking over it.
DAMServiceClient::~DAMServiceClient()
{
    auto &registry = DAMServiceClients();
    std::lock_guard lock(registry.mutex);
    registry.clients.erase(this);
}

// Only queues the signals while the lock is held. Emitting directly would run slots under the
// mutex, and a slot that created or destroyed a client would lock it a second time. The message
// and ids are copied for the later call.
void ReportDAMPlaybackError(DAMServiceClient::PlaybackErrorType type, const std::string &message,
                            const std::vector<std::string> &streamIds)
{
    auto &registry = DAMServiceClients();
    std::lock_guard lock(registry.mutex);
    for (auto *client : registry.clients)
        QMetaObject::invokeMethod(
            client, [client, type, message, streamIds] { emit client->PlaybackErrorReceived(type, message, streamIds); },
            Qt::QueuedConnection);
}

void PublishDAMPlaybackStatus()
{
    auto &registry = DAMServiceClients();
    std::lock_guard lock(registry.mutex);
    for (auto *client : registry.clients)
        client->PublishStatus();
}

// The sidecar reports the whole room after every change, later than the request; the report is
// dropped with the client.
void DAMServiceClient::PublishStatus()
{
    // The streams are read when the queued call runs, not when it is queued, so the report shows
    // the state of that moment.
    QMetaObject::invokeMethod(
        this, [this] { emit PlaybackStatusUpdated(GetServiceBackend().GetLibrarySidecarStreams(roomId)); },
        Qt::QueuedConnection);
}

QFuture<std::string> DAMServiceClient::StartStream(const std::string &fileId, PlaybackControlPrivileges privileges)
{
    return StartStream(fileId, DAMIntegrationType::Box, privileges);
}

QFuture<std::string> DAMServiceClient::StartStream(const std::string &fileId, DAMIntegrationType type,
                                                   PlaybackControlPrivileges)
{
    // Copies the room id, so the task does not touch the client.
    const auto started = Async::Run([room = roomId, fileId, type] {
        return GetLibraryBackend().StartLibrarySidecarStreamOfType(room, fileId, type);
    });
    // The status is published only after the back end has returned the new stream's id, which is
    // passed on to the caller.
    return Async::ThenOnThreadOf(this, started, [this](const std::string &id) {
        PublishStatus();
        return id;
    });
}

QFuture<DAMItemEntity> DAMServiceClient::GetFileInfo(const std::string &id)
{
    return Async::Run([id] { return GetLibraryBackend().GetLibrarySidecarFileInfo(id); });
}

// Asks the back end directly and returns the answer at once, unlike GetFileInfo, which returns a
// future.
std::optional<AuthToken> DAMServiceClient::GetSidecarToken() const
{
    return GetLibraryBackend().GetLibrarySidecarToken(roomId);
}

QFuture<void> DAMServiceClient::RemoveStream(const std::string &id)
{
    const auto removal = Async::Run([id] { return GetServiceBackend().RemoveLibrarySidecarStream(id); });
    return Async::ThenOnThreadOf(this, removal, [this](bool removed) {
        // A removal that reports false changed nothing, so no status is sent.
        if (removed)
            PublishStatus();
    });
}

void DAMServiceClient::PlayStream(const std::string &id)
{
    if (GetLibraryBackend().SetLibrarySidecarPaused(id, false))
        PublishStatus();
}

void DAMServiceClient::PauseStream(const std::string &id)
{
    if (GetLibraryBackend().SetLibrarySidecarPaused(id, true))
        PublishStatus();
}

// Returns 1 when the stream has a playback and 0 when it has none. At 60000 ms, a relative seek of
// -5000 asks for 55000, while an absolute seek to 5000 asks for 5000.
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
