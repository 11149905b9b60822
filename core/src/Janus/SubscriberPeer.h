#pragma once

#include "Janus/PacketGate.h"
#include "Janus/WebRtcPeer.h"
#include "Streams/AudioBlock.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Corvanta {
class VideoFrameBuffer;
}

namespace Corvanta::Janus {

// The one peer connection that receives every feed of the room: Janus offers it (again whenever
// feeds join or leave), it answers, and each m-line it receives is decoded into pictures (I420) or
// sound (interleaved 16-bit stereo at 48 kHz) handed to the sinks of that mid on GStreamer's streaming
// thread. Every
// stream webrtcbin hands over is taken, even one it cannot name or decode yet: a source pad left
// unlinked stops the whole connection's transport.
class SubscriberPeer : public WebRtcPeer {
public:
    using FrameSink = std::function<void(const std::shared_ptr<VideoFrameBuffer> &frame)>;
    // A decoded block with its peak (0 to 1).
    using SoundSink = std::function<void(const AudioBlock &block, float peak)>;
    // What one received m-line carried so far: RTP packets in, pictures or sound blocks out.
    struct Flow {
        std::string mid;
        bool video = true;
        int64_t packets = 0;
        // Of those, the ones the server sent again on request and that came in time.
        int64_t retransmitted = 0;
        int64_t decoded = 0;
        // Dropped before its decoder on purpose (nobody renders it): not decoding is no stall.
        bool gated = false;
    };

    static std::shared_ptr<SubscriberPeer> Create(const std::string &name, Post post, Events events);
    ~SubscriberPeer() override;

    // Engine's thread: what the media of a mid is handed to; replaces the mid's former sinks.
    void SetSinks(const std::string &mid, FrameSink frames, SoundSink sound);
    void ClearSinks(const std::string &mid);
    // Any thread: the flow of every m-line that is decoded, by mid.
    std::vector<Flow> GetFlows();
    // Engine's thread: asks the sender of the mid's pictures for a key frame.
    void RequestKeyFrame(const std::string &mid);
    // Engine's thread: whether the pictures of a video mid are decoded. While not, its packets are
    // dropped as they arrive (PacketGate: they still come, the subscription stays), and what slips by
    // before the decoder; once decoded again, a key frame is asked of the sender (PLI) and the pictures
    // before it are dropped too, since nothing decodes them.
    void SetDecoding(const std::string &mid, bool decoded);
    // Test seam: the mid's packets are counted and then dropped before they reach its decoder.
    void Starve(const std::string &mid);

private:
    struct Branch;
    using WebRtcPeer::WebRtcPeer;
    static void OnPadAdded(GstElement *webrtc, GstPad *pad, gpointer self);
    void Decode(GstBin *pipeline, GstPad *pad);
    void DeliverFrame(const std::string &mid, GstSample *sample);
    // Streaming thread: the branch's Opus packet decoded and handed to the mid's sinks.
    void DecodeSound(Branch &branch, GstSample *sample);
    // Streaming thread: the sink of the branch's mid, looked up once until the sinks change.
    const SoundSink &SoundSinkOf(Branch &branch);
    void DeliverSound(const SoundSink &sink, const AudioBlock &block);
    bool Decodes(const std::string &mid);
    // Engine's thread: the undecoded mids' packets are dropped as they arrive, once the server's
    // description names their sources.
    void CloseGates();

    struct Sinks {
        FrameSink frames;
        SoundSink sound;
    };
    std::mutex sinkMutex;
    std::map<std::string, Sinks> sinks;
    // Counts the changes of `sinks`, so that a streaming thread notices one without the lock.
    std::atomic<uint64_t> sinksChanged = 0;
    std::vector<std::shared_ptr<Branch>> branches;
    std::set<std::string> undecoded;
    const std::shared_ptr<PacketGate> gate = std::make_shared<PacketGate>();
    int videoDecoders = 0;
};

} // namespace Corvanta::Janus
