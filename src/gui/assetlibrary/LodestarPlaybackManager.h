#pragma once

#include "SharedPlaybackManagerInterface.h"

#include <QObject>

#include <mutex>
#include <string>

// Follows the editing-application stream this client publishes: the frame metadata of the one
// observed stream.
class LodestarPlaybackManager : public QObject, public SharedPlaybackManagerInterface {
    Q_OBJECT
public:
    LodestarPlaybackManager();
    ~LodestarPlaybackManager() override;

    void StartMetadataObserver(const std::string &streamId);
    // Only the observed stream's id stops the observer.
    void StopMetadataObserver(const std::string &streamId);
    std::string GetObservedStreamId() const;
    double GetVolume() const;

    // The editing application drives its own timeline: seeking, playing and pausing are its own.
    void GetPreviewFrame(const std::string &streamId, int64_t timeMs, std::shared_ptr<Corvanta::VideoFrameBuffer> &frame,
                         bool &loading) override;
    void Seek(const std::string &, int64_t, bool) override {}
    void Play(const std::string &) override {}
    void Pause(const std::string &) override {}
    void SetVolume(const std::string &streamId, double volumePosition) override;
    // Only the observed stream has a record: its volume.
    std::optional<PlaybackInfo> GetPlaybackInfo(const std::string &streamId) override;

private:
    mutable std::mutex mutex;
    std::string observedStreamId;
    bool playing = true;
    bool seeking = false;
    double volume = 1.0;
};
