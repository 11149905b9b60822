#pragma once

#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/StreamDirection.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvanta {
class VideoRoom;
}

// What the room engine is asked to carry of one stream: its video and audio components, applied as a
// whole each time one of them changes. A client that records the room never stops receiving either.
// While held (the stream's video is blocked) a video request is only remembered, and the latest one is
// applied when the hold ends. Runs on the GUI thread; the configuration is changed and applied under
// its mutex.
class StreamSubscription {
public:
    // A stream of no direction (a drawing canvas only) asks `engine` nothing, nor does any without one.
    StreamSubscription(std::shared_ptr<Corvanta::VideoRoom> engine, std::string streamId,
                       std::optional<Corvanta::StreamDirection> direction, std::function<bool()> recording);

    // Hands a configuration to the room engine as it stands, leaving the held one alone.
    void Apply(const Corvanta::StreamComponentConfiguration &configuration) const;
    void SetVideo(bool enabled);
    void SetAudio(bool enabled);
    // Switches the video off, remembering what was asked so far; Release applies what was asked since.
    void Hold();
    void Release();

private:
    const std::shared_ptr<Corvanta::VideoRoom> engine;
    const std::string streamId;
    const std::optional<Corvanta::StreamDirection> direction;
    const std::function<bool()> recording;
    std::mutex mutex;
    Corvanta::StreamComponentConfiguration configuration{true, true};
    bool held = false;
    bool rememberedVideo = false;
};
