#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvanta {
class VideoFrameBuffer;
}

// Where a played stream stands, as its playback manager knows it.
struct PlaybackInfo {
    int64_t progressMs = 0;
    int64_t durationMs = 0;
    bool isPaused = false;
    bool isBuffering = false;
    // Volume position; negative when the manager has no volume for the stream.
    double volume = -1.0;
    // Corvanta::PlaybackControlPrivileges: 0 only the publisher controls playback, 1 everybody.
    int privileges = 0;
};

// Playback control of the streams of one room that play a file; every call names the stream by its
// full id text.
class SharedPlaybackManagerInterface {
public:
    virtual ~SharedPlaybackManagerInterface() = default;

    // The picture at that time; `loading` when it is on its way and comes later.
    virtual void GetPreviewFrame(const std::string &streamId, int64_t timeMs,
                                 std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &loading) = 0;
    // A relative seek steps by frames (1 forward, -1 back); an absolute one goes to milliseconds.
    virtual void Seek(const std::string &streamId, int64_t value, bool relative) = 0;
    virtual void Play(const std::string &streamId) = 0;
    virtual void Pause(const std::string &streamId) = 0;
    virtual void SetVolume(const std::string &streamId, double volumePosition) = 0;
    virtual std::optional<PlaybackInfo> GetPlaybackInfo(const std::string &streamId) = 0;
};
