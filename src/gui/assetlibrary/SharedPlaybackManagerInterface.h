#pragma once

#include <Corvanta/PlaybackControlPrivileges.h>

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvanta {
class VideoFrameBuffer;
}

// Where a played stream stands, as its playback manager knows it.
struct PlaybackInfo {
    int64_t progress = 0;
    // 0 while the length is not known.
    int64_t duration = 0;
    bool isPaused = true;
    // Only the sidecar manager sets it; the play bar shows it for library streams only.
    bool isBuffering = false;
    // On the scale of the capture volume.
    double volume = 1.0;
    Corvanta::PlaybackControlPrivileges privileges = Corvanta::PlaybackControlPrivileges::PublisherOnly;
};

// The text of a playback error kind: 0 start failed, 1 instruction failed, 2 finished abruptly.
std::string PlaybackErrorMessage(int32_t kind);

// Playback control of the streams of one room that play a timeline; the play bar picks the manager
// by stream type and names the stream by its stream key. No operation reports failure to its caller:
// a manager that cannot carry a command out says so itself or does nothing.
class SharedPlaybackManagerInterface : public QObject {
    Q_OBJECT
public:
    SharedPlaybackManagerInterface() : QObject(nullptr) {}
    ~SharedPlaybackManagerInterface() override = default;

    // Empties the frame and clears `isLoading` first; `isLoading` says a picture is being prepared.
    virtual void GetPreviewFrame(const std::string &streamKey, int64_t positionMillis,
                                 std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &isLoading) = 0;
    virtual void Seek(const std::string &streamKey, int64_t millis, bool relative) = 0;
    virtual void Play(const std::string &streamKey) = 0;
    virtual void Pause(const std::string &streamKey) = 0;
    virtual void SetVolume(const std::string &streamKey, double volume) = 0;
    // Empty when the manager has nothing for the stream.
    virtual std::optional<PlaybackInfo> GetPlaybackInfo(const std::string &streamKey) = 0;
};
