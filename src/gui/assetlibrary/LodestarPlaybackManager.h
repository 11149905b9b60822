#pragma once

#include "SharedPlaybackManagerInterface.h"

#include <memory>
#include <set>
#include <string>

namespace Corvanta {
class VideoRoom;
struct LodestarFrameMetadata;
}

// What the play bar can show of an editing application's stream: the position the application
// reports in its frame metadata, and the capture volume. The application drives its own timeline,
// so the stream cannot be played, paused or sought from the room. It follows one stream at a time,
// the one started last. Used on its own thread only.
class LodestarPlaybackManager : public SharedPlaybackManagerInterface {
    Q_OBJECT
public:
    // The followed stream's volume is that of its capture in `engine`.
    explicit LodestarPlaybackManager(std::shared_ptr<Corvanta::VideoRoom> engine);
    ~LodestarPlaybackManager() override;

    void StartMetadataObserver(const std::string &streamKey);
    // Only the followed stream's key stops it.
    void StopMetadataObserver(const std::string &streamKey);

    void GetPreviewFrame(const std::string &streamKey, int64_t positionMillis,
                         std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &isLoading) override;
    void Seek(const std::string &, int64_t, bool) override {}
    void Play(const std::string &) override {}
    void Pause(const std::string &) override {}
    void SetVolume(const std::string &streamKey, double volume) override;
    std::optional<PlaybackInfo> GetPlaybackInfo(const std::string &streamKey) override;

private:
    void ApplyMetadata(const std::string &streamKey, float positionSeconds);

    const std::shared_ptr<Corvanta::VideoRoom> engine;
    std::string streamId;
    PlaybackInfo playbackInfo;
    // Every key whose observer may still call: all are stopped before the manager goes.
    std::set<std::string> observedKeys;
};
