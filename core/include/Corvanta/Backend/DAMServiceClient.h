#pragma once

#include "Corvanta/DAMIntegrationType.h"
#include "Corvanta/PlaybackControlPrivileges.h"
#include "Corvanta/Backend/AuthenticationProvider.h"
#include "Corvanta/Backend/DAMEntities.h"

#include <QFuture>
#include <QObject>

#include <cstdint>
#include <list>
#include <optional>
#include <vector>
#include <string>

namespace Corvanta::Backend {

// The service's side of the asset-library files that a sidecar plays into one room.
class DAMServiceClient : public QObject {
    Q_OBJECT
public:
    // Where one sidecar stream of the room stands, as the sidecar reports it.
    struct Stream {
        std::string id;
        // The user for whom the sidecar plays the file.
        std::string userId;
        // Where a local capture reads the file from.
        std::string url;
        bool isPaused = false;
        bool isBuffering = false;
        double volume = 1.0;
        int64_t progress = 0;
        DAMIntegrationType integrationType = DAMIntegrationType::Box;
    };

    // What went wrong in a sidecar; the error message names its streams.
    enum class PlaybackErrorType : int32_t {
        StreamStartFailed = 0,
        PlaybackInstructionFailed = 1,
        StreamFinishedAbruptly = 2,
    };

    explicit DAMServiceClient(std::string roomId);
    ~DAMServiceClient() override;

    std::string GetRoomId() const { return roomId; }

    // Has a sidecar play the library file into the room; the value is the sidecar stream's id.
    QFuture<std::string> StartStream(const std::string &fileId, PlaybackControlPrivileges privileges);
    // The same for a file of that library.
    QFuture<std::string> StartStream(const std::string &fileId, DAMIntegrationType type,
                                     PlaybackControlPrivileges privileges);
    // The library's record of the file a sidecar stream plays.
    QFuture<DAMItemEntity> GetFileInfo(const std::string &id);
    // What a local capture shows the sidecar's address to read the file; none until the service issued it.
    std::optional<AuthToken> GetSidecarToken() const;
    QFuture<void> RemoveStream(const std::string &id);
    // Both throw a Backend::Exception when the service refuses.
    void PlayStream(const std::string &id);
    void PauseStream(const std::string &id);
    // A relative seek moves by that many milliseconds. 0 when the sidecar has no such stream.
    int SeekStream(const std::string &id, int64_t ms, bool relative);
    // Volume position, 0 to 1. 0 when the sidecar has no such stream.
    int SetStreamVolume(const std::string &id, double volume);
    // Tells the sidecar whether this client's copy of the stream is buffering.
    void SetStreamStatus(const std::string &id, bool buffering);

signals:
    // Every sidecar stream of the room, after each change, on the client's thread.
    void PlaybackStatusUpdated(const std::list<Corvanta::Backend::DAMServiceClient::Stream> &streams);
    void PlaybackErrorReceived(const Corvanta::Backend::DAMServiceClient::PlaybackErrorType &type,
                               const std::string &message, const std::vector<std::string> &streamIds);

private:
    friend void PublishDAMPlaybackStatus();
    void PublishStatus();

    const std::string roomId;
};

} // namespace Corvanta::Backend
