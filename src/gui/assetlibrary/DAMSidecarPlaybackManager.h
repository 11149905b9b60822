#pragma once

#include "SharedPlaybackManagerInterface.h"

#include <Corvanta/Backend/DAMServiceClient.h>

#include <QFuture>
#include <QObject>

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// One asset-library file that a sidecar plays and this client follows in a local capture.
struct DAMPlaybackInfo {
    int32_t state = 0;
    std::string ownerUserId;
    // The sidecar's id of the stream; commands to the sidecar name it.
    std::string serverId;
    bool isBuffering = false;
    // The largest drift tolerated before the local capture jumps to the sidecar's position; it grows
    // after slow seeks so that a slow capture does not chase the sidecar forever.
    int64_t resyncThresholdMs = 5000;
};

// The asset-library files that the service's sidecar plays into the room. Every file the sidecar
// reports becomes a local capture that follows the sidecar's pause, position and volume; the play
// bar's commands go to the sidecar. It is the only owner of its service client.
class DAMSidecarPlaybackManager : public QObject, public SharedPlaybackManagerInterface {
    Q_OBJECT
public:
    DAMSidecarPlaybackManager(std::string localUserId, bool streamOnly,
                              std::shared_ptr<Corvanta::Backend::DAMServiceClient> client);
    ~DAMSidecarPlaybackManager() override;

    // The record of a library stream, by its stream key; empty when there is none.
    std::shared_ptr<DAMPlaybackInfo> GetDAMPlaybackInfo(const std::string &streamId) const;
    void UpdateDAMPlaybackInfo(const std::string &streamId, const DAMPlaybackInfo &info);
    // Asks the service's sidecar to play that library file into the room with the playback-control
    // privileges; the local capture starts when the sidecar reports the stream.
    QFuture<void> StartDAMSidecarStream(const std::string &fileId, int32_t privileges);
    // Ends the local capture of the stream and has the sidecar remove it.
    QFuture<void> StopDAMSidecarStream(const std::string &streamId);
    QFuture<void> StopAllDAMSidecarStreams();

    std::string GetLocalUserId() const { return localUserId; }
    bool IsStreamOnly() const { return streamOnly; }
    std::shared_ptr<Corvanta::Backend::DAMServiceClient> GetClient() const { return client; }

    // A sidecar plays on the service: there is no picture to preview here.
    void GetPreviewFrame(const std::string &streamId, int64_t timeMs, std::shared_ptr<Corvanta::VideoFrameBuffer> &frame,
                         bool &loading) override;
    void Seek(const std::string &streamId, int64_t value, bool relative) override;
    void Play(const std::string &streamId) override;
    void Pause(const std::string &streamId) override;
    void SetVolume(const std::string &streamId, double volumePosition) override;
    // Where the local capture stands; it follows the sidecar.
    std::optional<PlaybackInfo> GetPlaybackInfo(const std::string &streamId) override;

private:
    void ProcessDAMStatusMessage(const std::list<Corvanta::Backend::DAMServiceClient::Stream> &streams);
    // The stream key of the entry's local capture, started when it is new; empty when it cannot start.
    std::string StartDAMCapture(const Corvanta::Backend::DAMServiceClient::Stream &entry);
    void ApplyStreamStatus(const std::string &streamId, const Corvanta::Backend::DAMServiceClient::Stream &entry);
    void EndSidecarCapture(const std::string &streamId);
    std::string FindStreamKey(const std::string &serverId) const;

    const std::string localUserId;
    const bool streamOnly;
    const std::shared_ptr<Corvanta::Backend::DAMServiceClient> client;
    mutable std::recursive_mutex mutex;
    std::map<std::string, std::shared_ptr<DAMPlaybackInfo>> streams;
};
