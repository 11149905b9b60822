#pragma once

#include "SharedPlaybackManagerInterface.h"
#include "utils/SerialTasks.h"

#include <Corvanta/Backend/DAMEntities.h>
#include <Corvanta/Backend/DAMServiceClient.h>
#include <Corvanta/DAMIntegrationType.h>
#include <Corvanta/StreamIdentifier.h>

#include <QFuture>
#include <QPointer>
#include <QPromise>

#include <atomic>
#include <list>
#include <map>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class DAMStreamMetadataReceiver;

namespace Corvanta::Backend {
class Exception;
}
namespace Corvanta {
class VideoRoom;
}

// One sidecar stream whose local capture runs here.
struct DAMPlaybackInfo {
    DAMPlaybackInfo(std::string serverId, std::string userId, Corvanta::DAMIntegrationType integrationType,
                    const Corvanta::StreamIdentifier &streamIdentifier)
        : serverId(std::move(serverId)), userId(std::move(userId)), integrationType(integrationType),
          streamIdentifier(streamIdentifier)
    {
    }

    // The sidecar's id of the stream; commands to the sidecar name it.
    std::string serverId;
    // The user for whom the sidecar plays the file.
    std::string userId;
    Corvanta::DAMIntegrationType integrationType;
    // The local outgoing stream that carries the file.
    Corvanta::StreamIdentifier streamIdentifier;
    // Set once the start that asked for the stream completes; guarded by the manager's lock.
    std::string fileId;
    std::atomic<bool> isBuffering = false;
    // The largest drift tolerated before the local capture jumps to the sidecar's position; it grows
    // after slow seeks so that a slow capture does not chase the sidecar on every status.
    std::atomic<int64_t> resyncThresholdMs = 5000;
};

// The asset-library files that the service's sidecars play into the room. Every stream the sidecar
// reports becomes a local capture, published for the user the sidecar plays it for, that follows
// the sidecar's pause, position and volume; the play bar's commands go to the sidecar.
class DAMSidecarPlaybackManager : public SharedPlaybackManagerInterface,
                                  public std::enable_shared_from_this<DAMSidecarPlaybackManager> {
    Q_OBJECT
public:
    // The sidecar's local captures run in `engine`; without one none starts.
    DAMSidecarPlaybackManager(std::shared_ptr<Corvanta::VideoRoom> engine, const std::string &localUserId,
                              bool ownStreamsOnly,
                              std::shared_ptr<Corvanta::Backend::DAMServiceClient> damServiceClient);
    ~DAMSidecarPlaybackManager() override;

    // Stops every running stream first, then has a sidecar play the library file; finishes once its
    // local capture runs, and fails with the start's or the capture's failure.
    QFuture<void> StartDAMSidecarStream(const std::string &fileId, Corvanta::DAMIntegrationType type,
                                        Corvanta::PlaybackControlPrivileges privileges);
    // The same beside the running streams, for a file of the default library.
    QFuture<void> StartDAMSidecarStream(const std::string &fileId, Corvanta::PlaybackControlPrivileges privileges);
    // Has the sidecar remove the stream; finishes once its local capture has ended.
    QFuture<void> StopDAMSidecarStream(const std::string &streamKey);
    // Asks for every stop without waiting for them; already finished.
    QFuture<void> StopAllDAMSidecarStreams();
    // The metadata pop-up that learns each stream's file record from now on, in place of the one
    // before; it is handed every record known so far at once.
    void SetDAMStreamMetadataController(DAMStreamMetadataReceiver *controller);
    // By sidecar stream id; empty when none.
    std::shared_ptr<DAMPlaybackInfo> GetDAMPlaybackInfo(const std::string &serverId) const;

    void GetPreviewFrame(const std::string &streamKey, int64_t positionMillis,
                         std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &isLoading) override;
    void Seek(const std::string &streamKey, int64_t millis, bool relative) override;
    void Play(const std::string &streamKey) override;
    void Pause(const std::string &streamKey) override;
    void SetVolume(const std::string &streamKey, double volume) override;
    // The local capture's state, which follows the sidecar.
    std::optional<PlaybackInfo> GetPlaybackInfo(const std::string &streamKey) override;

signals:
    void DAMSidecarStreamRemoved(std::string fileId);

private:
    using SidecarStream = Corvanta::Backend::DAMServiceClient::Stream;
    using StreamWait = std::shared_ptr<QPromise<std::string>>;
    // A sidecar stream's capture start and the waits on it: the waits end with the start's outcome,
    // or with the stream's leaving the sidecar's status. No start ran while `start` is not valid.
    struct CaptureStart {
        QFuture<SidecarStream> start;
        std::vector<StreamWait> waits;
    };

    QFuture<void> StartAndWait(QFuture<std::string> started, const std::string &fileId);
    QFuture<SidecarStream> StartDAMCapture(const SidecarStream &entry);
    // Work another thread hands back to the manager's thread (see the definition).
    std::function<void(std::function<void()>)> HandBack();
    void FailCapture(const SidecarStream &entry, const std::shared_ptr<QPromise<SidecarStream>> &promise);
    void FinishCaptureStart(const SidecarStream &entry, const Corvanta::StreamIdentifier &identifier,
                            const std::shared_ptr<QPromise<SidecarStream>> &promise);
    QFuture<std::string> WaitForStreamAdded(const std::string &serverId);
    bool RemoveDAMStream(const std::string &serverId);
    DAMStreamMetadataReceiver *GetLiveMetadataController() const;

    void ProcessDAMStatusMessage(const std::list<SidecarStream> &streams);
    void OnPlaybackErrorReceived(const Corvanta::Backend::DAMServiceClient::PlaybackErrorType &type,
                                 const std::string &message, const std::vector<std::string> &serverIds);
    void ApplyStreamStatus(const SidecarStream &entry);
    void PlayOrPause(const std::string &streamKey, bool play);
    void EndSidecarCapture(const std::string &serverId);

    bool HasDAMPlaybackInfo(const std::string &serverId) const;
    std::shared_ptr<DAMPlaybackInfo> FindDAMPlaybackInfo(const std::string &streamKey) const;
    // With the lock held; the first look-up of an id makes its entry.
    CaptureStart &CaptureStartOf(const std::string &serverId);
    // Its waits that are still open end cancelled.
    void RemoveCaptureStart(const std::string &serverId);
    // Ends the open waits of the stream with its id, or with the exception that failed its start.
    void EndWaits(const std::string &serverId, const Corvanta::Backend::Exception *failure = nullptr);

    const std::shared_ptr<Corvanta::VideoRoom> engine;
    const std::string localUserId;
    const bool ownStreamsOnly;
    std::map<std::string, CaptureStart> captureStarts;
    // Capture starts read the file over the network: one at a time on the core's pool, off the
    // status thread.
    SerialTasks captureTasks;
    std::map<std::string, std::shared_ptr<DAMPlaybackInfo>> playbackInfos;
    // Recursive: the guarded sections call the lookups, which take it again.
    mutable std::recursive_mutex mutex;
    std::shared_ptr<Corvanta::Backend::DAMServiceClient> damServiceClient;
    // The pop-up registered last, while its object lives; the manager's thread only.
    DAMStreamMetadataReceiver *metadataController = nullptr;
    QPointer<QObject> metadataControllerObject;
    // The library's record of each stream's file, by stream key; the manager's thread only.
    std::map<std::string, Corvanta::Backend::DAMItemEntity> fileInfos;
};
