#pragma once

#include "SharedPlaybackManagerInterface.h"

#include <Corvanta/StreamDirection.h>
#include <Corvanta/StreamType.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QTimer;

namespace Corvanta {
class VideoRoom;
struct RoomMessage;
}

// The state of one followed file or URL stream: for the publisher what its capture said last, for
// everybody else what the publisher broadcast last.
struct DataChannelPlaybackInfo : PlaybackInfo {
    DataChannelPlaybackInfo(std::string streamId, Corvanta::StreamType streamType, Corvanta::StreamDirection direction)
        : streamId(std::move(streamId)), streamType(streamType), direction(direction)
    {
        privileges = Corvanta::PlaybackControlPrivileges::PublisherOnly;
    }

    std::string streamId;
    Corvanta::StreamType streamType;
    Corvanta::StreamDirection direction;
};

// Lets every member of a room follow, and when its publisher allows it control, the playback of a
// file or URL that one member publishes. The publisher broadcasts the state of its captures as
// "shared-file-playback" status messages; the others send their commands to it as action messages.
class SharedPlaybackManager : public SharedPlaybackManagerInterface {
    Q_OBJECT
public:
    // The messages go out on `engine`'s data channel and the local playbacks are its captures; without
    // one nothing is sent or played. Volume commands to another member's stream go out at most once per
    // `volumeSendPause`; tests give a pause that only EndSendPause ends.
    explicit SharedPlaybackManager(std::shared_ptr<Corvanta::VideoRoom> engine,
                                   std::chrono::milliseconds volumeSendPause = std::chrono::milliseconds(500));
    ~SharedPlaybackManager() override;

    // File (10) and URL (15) streams only; false when the stream is of another type or known already.
    bool AddPlaybackStream(const std::string &streamKey, Corvanta::StreamType type, Corvanta::StreamDirection direction);
    bool RemovePlaybackStream(const std::string &streamKey);
    // Broadcasts where each of this client's registered file and URL streams stands.
    void UpdatePlaybackStatus();
    // Gets the room's "shared-file-playback" messages as the room read them, on the core's delivery
    // thread, and applies them; any other type is dropped.
    void HandleDataChannelMessage(const Corvanta::RoomMessage &message);
    // Ends the volume sender's current pause now, as if it had run its time, so that tests step
    // through the schedule; nothing when no pause runs.
    void EndSendPause();

    void GetPreviewFrame(const std::string &streamKey, int64_t positionMillis,
                         std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &isLoading) override;
    void Seek(const std::string &streamKey, int64_t millis, bool relative) override;
    void Play(const std::string &streamKey) override;
    void Pause(const std::string &streamKey) override;
    void SetVolume(const std::string &streamKey, double volume) override;
    std::optional<PlaybackInfo> GetPlaybackInfo(const std::string &streamKey) override;

private:
    const std::shared_ptr<Corvanta::VideoRoom> engine;
    bool HasPlaybackStream(const std::string &streamKey) const;
    std::optional<DataChannelPlaybackInfo> FindPlaybackInfo(const std::string &streamKey) const;
    bool AddPlaybackStreamFromKey(const std::string &streamKey);
    void SendPlaybackStatus(const std::shared_ptr<DataChannelPlaybackInfo> &info);
    void PlayOrPause(const std::string &streamKey, bool play);
    // Volume commands collapse into the latest one: at most one goes out every 500 ms.
    void QueueDataChannelMessage(const std::string &text);
    void OnSendPauseEnded();

    std::map<std::string, std::shared_ptr<DataChannelPlaybackInfo>> playbackInfos;
    // Recursive: the receiver holds it across AddPlaybackStream and UpdatePlaybackStatus.
    mutable std::recursive_mutex mutex;
    // The volume sender, on the manager's thread: a pause runs while `sendPause` does; the command sent
    // last and the newest one given.
    QTimer *sendPause = nullptr;
    std::string sentMessage;
    std::string pendingMessage;
};
