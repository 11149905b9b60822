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
    // Whether the pictures of a video mid are decoded. While not, what arrives is dropped before the
    // decoder (the packets still come: the subscription stays); once decoded again, a key picture is
    // asked of the sender (PLI) and the pictures before it are dropped too, since nothing decodes them.
    void SetDecoding(const std::string &mid, bool decoded);
    // The encoded pictures of a mid that reached its decoder's gate, decoded or dropped.
    int64_t GetPicturesArrived(const std::string &mid) const;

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
    struct Gate;
    std::shared_ptr<Gate> GateOf(const std::string &mid);
    mutable std::mutex gateMutex;
    std::map<std::string, std::shared_ptr<Gate>> gates;
    int videoDecoders = 0;
};

} // namespace Corvanta::Janus
