#pragma once

#include "Corvanta/VideoRoomDelegate.h"
#include "Streams/AudioBlock.h"
#include "Streams/StreamAudio.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Corvanta::Janus {

class JanusRoster;

// Where one stream's pictures and sound go: the delegate's callbacks of that stream id, fetched once
// the delegate has heard of the stream. Received pictures are numbered as they pass (1, 2, 3 …): the
// room drops a picture whose number equals the one it shows. Any thread.
class StreamOutput {
public:
    // `numberFrames` off for pictures that come numbered already (a local capture's own).
    StreamOutput(std::string streamId, bool numberFrames);

    const std::string &GetStreamId() const { return streamId; }
    void Connect(VideoFrameCallback frames, AudioSampleCallback samples, AudioLevelsCallback levels);
    // Nothing reaches the delegate afterwards; a call in progress finishes.
    void Disconnect();
    // The sound's peak also goes to the roster, for the room's active speaker.
    void SetRoster(std::shared_ptr<JanusRoster> roster);

    void DeliverFrame(const std::shared_ptr<VideoFrameBuffer> &frame);
    // The sound goes the core's one road of received sound (meter, speaker, the delegate's callback).
    void DeliverSound(const AudioBlock &block, float peak);
    int64_t GetFramesDelivered() const { return framesDelivered; }

private:
    const std::string streamId;
    const bool numberFrames;
    std::mutex mutex;
    VideoFrameCallback frames;
    AudioSampleCallback samples;
    AudioLevelsCallback levels;
    bool connected = false;
    std::shared_ptr<JanusRoster> roster;
    IncomingAudio sound;
    std::atomic<int64_t> framesDelivered = 0;
};

} // namespace Corvanta::Janus
