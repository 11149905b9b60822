#pragma once

#include "RoomViewHost.h"

#include <functional>
#include <memory>
#include <string>

class StreamItem;

// The local participant's camera, microphone and speaker switches and the push-to-talk key. Until the
// participant's own stream exists the switches are kept here as the defaults its admission applies;
// afterwards the stream item holds them, and what it changes comes back here as the default. Runs on
// the room's thread.
class LocalMediaSwitches {
public:
    // `localStream` answers the participant's own stream item, or null while there is none; `host` is
    // the room's slot for its view host, never empty, whose host the window replaces once.
    LocalMediaSwitches(std::function<std::shared_ptr<StreamItem>()> localStream,
                       const std::unique_ptr<RoomViewHost> &host);

    // The flag goes to the stream item unchanged.
    bool IsVideoCaptureEnabled(bool flag) const;
    bool IsAudioCaptureEnabled(bool flag) const;
    bool IsAudioPlaybackEnabled(bool flag) const;
    void SetVideoCaptureEnabled(bool enabled);
    void SetAudioCaptureEnabled(bool enabled);
    void SetAudioPlaybackEnabled(bool enabled);
    // The decimal text of a Qt key code, empty for none: stored, and taken over by the running
    // push-to-talk handler.
    void SetPushToTalkKey(const std::string &keyText);

    // The stored defaults, as the participant's own stream is admitted or when no item answers.
    bool DefaultVideoCapture() const { return videoCapture; }
    bool DefaultAudioCapture() const { return audioCapture; }
    bool DefaultAudioPlayback() const { return audioPlayback; }
    // The own stream's switch changed: it becomes the default.
    void FollowVideoCapture(const StreamItem &local);
    void FollowAudioCapture(const StreamItem &local);
    void FollowAudioPlayback(const StreamItem &local);

private:
    const std::function<std::shared_ptr<StreamItem>()> localStream;
    const std::unique_ptr<RoomViewHost> &viewHost;
    bool videoCapture = true;
    bool audioCapture = true;
    bool audioPlayback = true;
};
