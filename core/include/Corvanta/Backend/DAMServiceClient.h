#pragma once

#include "Corvanta/DAMIntegrationType.h"
#include "Corvanta/PlaybackControlPrivileges.h"

#include <QFuture>
#include <QObject>

#include <cstdint>
#include <list>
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

    explicit DAMServiceClient(std::string roomId);
    ~DAMServiceClient() override;

    std::string GetRoomId() const { return roomId; }

    // Has a sidecar play the library file into the room; the value is the sidecar stream's id.
    QFuture<std::string> StartStream(const std::string &fileId, PlaybackControlPrivileges privileges);
    QFuture<void> RemoveStream(const std::string &id);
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

private:
    void PublishStatus();

    const std::string roomId;
};

} // namespace Corvanta::Backend
