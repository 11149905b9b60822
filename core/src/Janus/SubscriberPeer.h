#pragma once

#include "Janus/WebRtcPeer.h"
#include "Streams/AudioBlock.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {
class VideoFrameBuffer;
}

namespace Corvanta::Janus {

// The one peer connection that receives every feed of the room: Janus offers it (again whenever
// feeds join or leave), it answers, and each m-line it receives is decoded into pictures (I420) or
// sound (interleaved 16-bit) handed to the sinks of that mid on GStreamer's streaming thread.
class SubscriberPeer : public WebRtcPeer {
public:
    using FrameSink = std::function<void(const std::shared_ptr<VideoFrameBuffer> &frame)>;
    // A decoded block with its peak (0 to 1).
    using SoundSink = std::function<void(const AudioBlock &block, float peak)>;

    static std::shared_ptr<SubscriberPeer> Create(const std::string &name, Post post, Events events);
    ~SubscriberPeer() override;

    // Engine's thread: what the media of a mid is handed to; replaces the mid's former sinks.
    void SetSinks(const std::string &mid, FrameSink frames, SoundSink sound);
    void ClearSinks(const std::string &mid);

private:
    using WebRtcPeer::WebRtcPeer;
    static void OnPadAdded(GstElement *webrtc, GstPad *pad, gpointer self);
    void Decode(GstBin *pipeline, GstPad *pad);
    void DeliverFrame(const std::string &mid, GstSample *sample);
    void DeliverSound(const std::string &mid, GstSample *sample);

    struct Sinks {
        FrameSink frames;
        SoundSink sound;
    };
    std::mutex sinkMutex;
    std::map<std::string, Sinks> sinks;
};

} // namespace Corvanta::Janus
