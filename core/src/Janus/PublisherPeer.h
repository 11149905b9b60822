#pragma once

#include "Janus/WebRtcPeer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Corvanta {
class VideoFrameBuffer;
struct AudioBlock;
}

namespace Corvanta::Janus {

// What one published stream carries.
struct PublisherSettings {
    // "vp8" or "h264".
    std::string videoCodec = "vp8";
    bool audio = false;
    // The video goes as three layers of the picture, at its full, half and quarter size, each its own
    // encoding; the server forwards each receiver the layer it asks for. VP8 only.
    bool simulcast = false;
};

// The peer connection of one stream this client publishes: pictures and sound pushed in from the
// stream's capture are encoded (VP8 or H.264, Opus) and sent. Pushing never waits: of pictures that
// arrive faster than the encoder takes them the newest are kept, as in the client's own frame path.
class PublisherPeer : public WebRtcPeer {
public:
    // Null when the pipeline cannot be built or started.
    static std::shared_ptr<PublisherPeer> Create(const std::string &name, Post post, Events events,
                                                 const PublisherSettings &media);
    ~PublisherPeer() override;

    // Any thread.
    void PushVideo(const std::shared_ptr<const VideoFrameBuffer> &frame);
    void PushAudio(const AudioBlock &block);
    void SetVideoEnabled(bool enabled) { videoEnabled = enabled; }
    void SetAudioEnabled(bool enabled) { audioEnabled = enabled; }
    // The size and rate pictures are sent at; 0 keeps the source's own.
    void SetVideoFormat(int width, int height, int frameRate);
    // What was pushed, for the engine's figures.
    int64_t GetFramesPushed() const { return framesPushed; }

    // The bit rate the video is sent at now (bits per second), all layers together.
    int GetVideoBitrate() const { return sendingBps; }

protected:
    // A simulcast offer names its layers to the server.
    std::string Outgoing(const std::string &kind, std::string sdp) const override;

private:
    // One encoding of the video: its size (the picture's divided by `divisor`), its encoder and SSRC.
    struct VideoLayer {
        int divisor = 1;
        // Null for the full-size layer.
        GstElement *shape = nullptr;
        GstElement *encoder = nullptr;
        uint32_t ssrc = 0;
        // Its retransmissions' SSRC.
        uint32_t repairSsrc = 0;
        // The encoder's threads (0 until its size is known), under capsMutex.
        int threads = 0;
        // When the last key frame was asked of this layer.
        std::atomic<int64_t> lastKeyFrameNs = INT64_MIN / 2;
    };

    using WebRtcPeer::WebRtcPeer;
    bool Build(const PublisherSettings &media);
    // Answers what the server reports and asks for on the connection's RTCP: retransmissions from
    // a buffer of what was sent, key frames, the loss it sees and the highest rate it takes.
    void FollowFeedback();
    static void OnElementAdded(GstBin *, GstBin *, GstElement *element, gpointer self);
    static void OnReceivingRtcp(GObject *session, GstBuffer *buffer, gpointer self);
    static void OnFeedbackRtcp(GObject *session, guint type, guint fbtype, guint sender, guint media, GstBuffer *fci,
                               gpointer self);
    // The encoder's thread: whether a request for a key frame is answered. A key frame is many times
    // the size of the pictures between them: answered at every request of a receiver that waits for
    // one (it asks again with each picture it cannot use), a large picture's key frames follow each
    // other so closely that their bursts are lost themselves and no picture gets through. So one is
    // answered at once, and the next only after a few pictures' time, as browsers' senders do.
    bool TakeKeyFrameRequest(VideoLayer &layer);
    void AskLayerForKeyFrame(guint fbtype, guint32 media, GstBuffer *fci);
    // RTCP's threads: the loss the server reported of the video (0 to 255), and the rate it takes.
    void AdaptToLoss(int fractionLost);
    void CapRate(int64_t bps);
    void ApplyVideoBitrate(int bps);
    GstClockTime SoundTime(GstClockTime sourceTime);
    // Under capsMutex: each layer's threads, size and colorimetry follow the picture's.
    void FitEncoderThreads();
    void FitShapes();
    // Under capsMutex: the size set to send, else the source's (0 before its first picture).
    std::pair<int, int> SentSize() const;
    void FollowKeyFrameRequests(VideoLayer &layer);
    void FollowRepairSsrcs(GstElement *sender);

    std::mutex capsMutex;
    GstCaps *videoCaps = nullptr;
    GstCaps *audioCaps = nullptr;
    GstElement *videoSource = nullptr;
    GstElement *audioSource = nullptr;
    GstElement *videoShape = nullptr;
    GstElement *soundEncoder = nullptr;
    // Lowest first; the last is the full-size picture.
    std::vector<std::unique_ptr<VideoLayer>> layers;
    // The rate the picture size calls for, the highest the server takes (0: it said none) and the
    // rate the video goes at.
    std::atomic<int> fullBps = 0;
    std::atomic<int64_t> remoteCapBps = 0;
    std::atomic<int> sendingBps = 0;
    std::string codec;
    // Guarded by capsMutex: the size set to send, the size of the pictures pushed and the colorimetry
    // they are encoded in (empty until the first).
    int outputWidth = 0;
    int outputHeight = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    std::string encodedColorimetry;
    std::atomic<bool> videoEnabled = true;
    std::atomic<bool> audioEnabled = true;
    std::atomic<int64_t> framesPushed = 0;
    // Pictures closer together than this are dropped (0: every picture is sent).
    std::atomic<int64_t> minimumIntervalNs = 0;
    std::atomic<int64_t> lastPushNs = 0;
    // The time between the last two pictures sent.
    std::atomic<int64_t> pictureIntervalNs = 0;
    // Source time to running time of the sound, under capsMutex.
    GstClockTime soundOffset = 0;
    bool soundAnchored = false;
};

} // namespace Corvanta::Janus
