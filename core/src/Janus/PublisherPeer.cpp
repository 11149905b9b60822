#include "Janus/PublisherPeer.h"

#include "Corvanta/Logger.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Janus/GstFrames.h"
#include "Janus/SimulcastOffer.h"
#include "Streams/AudioBlock.h"

#include <QRandomGenerator>

#include <chrono>

#include <gst/app/gstappsrc.h>
#include <gst/rtp/gstrtcpbuffer.h>
#include <gst/rtp/gstrtpbuffer.h>
#include <gst/video/video.h>
#include <gst/webrtc/webrtc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>

namespace Corvanta::Janus {
namespace {

constexpr int VideoPayload = 96;
constexpr int H264Payload = 102;
constexpr int OpusPayload = 111;
// Below the path MTU of any network a room runs over, with room for SRTP and TURN.
constexpr int RtpMtu = 1200;

// Janus drops RTP of an SSRC the offer does not name, so the payloader and the caps webrtcbin sees
// both carry it.
uint32_t NewSsrc()
{
    return QRandomGenerator::global()->bounded(1u, 0x7fffffffu);
}

// What the server may ask of the video's sender, as a browser offers it: retransmissions, key frames
// (PLI, FIR) and the highest rate it takes (REMB).
constexpr auto VideoFeedback = ",rtcp-fb-nack=(boolean)true,rtcp-fb-nack-pli=(boolean)true,"
                               "rtcp-fb-ccm-fir=(boolean)true,rtcp-fb-goog-remb=(boolean)true";

// What the VP8 packets are, for webrtcbin, before any SSRC is named.
std::string Vp8RtpCaps()
{
    return "application/x-rtp,media=video,encoding-name=VP8,clock-rate=90000,payload=" + std::to_string(VideoPayload) +
           VideoFeedback;
}

// One encoding of the video, from raw pictures to RTP for webrtcbin or the layers' funnel.
std::string EncoderChain(const std::string &codec, uint32_t ssrc, int layer)
{
    const std::string ssrcText = std::to_string(ssrc);
    const std::string name = "encoder" + std::to_string(layer);
    if (codec == "h264") {
        const std::string payload = std::to_string(H264Payload);
        return "x264enc name=" + name + " tune=zerolatency speed-preset=ultrafast bitrate=2000 key-int-max=60 "
               "threads=4 ! video/x-h264,profile=constrained-baseline,level=(string)3.1 ! rtph264pay "
               "config-interval=-1 aggregate-mode=zero-latency pt=" + payload + " ssrc=" + ssrcText + " mtu=" +
               std::to_string(RtpMtu) + " ! application/x-rtp,media=video,encoding-name=H264,clock-rate=90000,payload=" +
               payload + ",ssrc=(uint)" + ssrcText + ",packetization-mode=(string)1" + VideoFeedback;
    }
    const std::string payload = std::to_string(VideoPayload);
    // The threads are chosen by the picture's size once its first picture comes (EncoderThreadsFor).
    return "vp8enc name=" + name + " deadline=1 cpu-used=8 threads=1 end-usage=cbr target-bitrate=2000000 "
           "keyframe-max-dist=120 lag-in-frames=0 error-resilient=default ! rtpvp8pay picture-id-mode=15-bit pt=" +
           payload + " ssrc=" + ssrcText + " mtu=" + std::to_string(RtpMtu) +
           " ! " + Vp8RtpCaps() + ",ssrc=(uint)" + ssrcText;
}

// The newest picture wins at every place that can queue: the source and each encoder's input.
constexpr auto NewestPictureQueue = "queue leaky=downstream max-size-buffers=2 max-size-bytes=0 max-size-time=0 ! ";

// The video from its source to webrtcbin: one encoder, or one per layer (`divisors`, lowest layer
// first, each half the next one's size) whose packets share the m-line through a funnel. Each lower
// layer is scaled from the one above it: a quarter of the pixels to read, and each step a 2:1 average
// of the last, sharper than one 4:1 step of a two-tap filter.
std::string VideoBranch(const std::string &codec, const std::vector<uint32_t> &ssrcs, const std::vector<int> &divisors)
{
    std::string branch = "appsrc name=video format=time is-live=true do-timestamp=true max-buffers=2 "
                         "leaky-type=downstream block=false ! videoconvert ! videoscale ! "
                         "capsfilter name=shape caps=video/x-raw,format=I420 ! ";
    if (ssrcs.size() == 1)
        return branch + NewestPictureQueue + EncoderChain(codec, ssrcs[0], 0) + " ! webrtc. ";
    for (size_t i = ssrcs.size(); i-- > 0;) {
        const std::string index = std::to_string(i);
        if (divisors[i] > 1)
            branch += "videoscale ! capsfilter name=layer" + index + " caps=video/x-raw,format=I420 ! ";
        const std::string encoded = NewestPictureQueue + EncoderChain(codec, ssrcs[i], int(i)) + " ! funnel. ";
        if (i == 0) {
            branch += encoded;
            break;
        }
        // The next lower layer starts from this one's pictures, on a thread of its own.
        branch += "tee name=picture" + index + " ! " + encoded + "picture" + index + ". ! " + NewestPictureQueue;
    }
    return branch + "rtpfunnel name=funnel ! " + Vp8RtpCaps() + " ! webrtc. ";
}

// Opus carries a copy of each packet in the next one (in-band FEC) for a loss of about this much; the
// loss the server reports raises it.
constexpr int ExpectedSoundLossPercent = 5;

std::string AudioBranch(uint32_t ssrc)
{
    const std::string payload = std::to_string(OpusPayload);
    const std::string ssrcText = std::to_string(ssrc);
    // Stamped from the blocks' own clock, so that a source's burst still plays at its pace; more than
    // a second waiting is dropped, oldest first.
    return "appsrc name=audio format=time is-live=true do-timestamp=false max-buffers=50 leaky-type=downstream "
           "block=false ! audioconvert ! audioresample ! audio/x-raw,rate=48000,channels=2 ! "
           "opusenc name=soundencoder bitrate=64000 frame-size=20 inband-fec=true packet-loss-percentage=" +
           std::to_string(ExpectedSoundLossPercent) + " ! rtpopuspay pt=" + payload + " ssrc=" + ssrcText +
           " mtu=" + std::to_string(RtpMtu) +
           " ! application/x-rtp,media=audio,encoding-name=OPUS,clock-rate=48000,encoding-params=(string)2,payload=" +
           payload + ",ssrc=(uint)" + ssrcText + ",useinbandfec=(string)1 ! webrtc. ";
}

int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A key frame on request, then none again for this many pictures' time, nor within the least
// interval: long enough for the one sent to arrive before the next is made.
constexpr int64_t KeyFramePictures = 3;
constexpr int64_t KeyFrameLeastIntervalNs = 100000000;

// Set while the RTCP thread asks a layer's encoder for a key frame itself (the request is taken).
thread_local bool askingLayer = false;

// Enough for the test pattern and for screens at their size; the encoder keeps to it over bursts.
int BitrateFor(int height)
{
    if (height <= 360)
        return 800000;
    if (height <= 720)
        return 2000000;
    return 4000000;
}

// libvpx's VP8 row threads wait on each other by spinning: up to 1080p one thread takes about 40%
// less CPU per picture than four for no slower encode on a busy machine. A 2160p picture takes one
// thread longer than a frame's interval (about 22 pictures a second there); two reach about 26, and
// four, spinning, fewer than one.
int EncoderThreadsFor(int width, int height)
{
    return width * height > 1920 * 1088 ? 2 : 1;
}

// A side of a layer's picture: the picture's, divided, and even (I420 halves it again).
int LayerSide(int side, int divisor)
{
    return std::max(2, side / divisor / 2 * 2);
}

// The colorimetry the encoders get pictures of this source in: a YUV source's own (as GStreamer reads
// its caps), so that no scaler converts its matrix; an RGB one is converted to what receivers take
// a picture that says nothing of its colours to be (BT.709).
std::string EncodedColorimetryOf(GstCaps *caps)
{
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, caps))
        return {};
    if (GST_VIDEO_INFO_IS_RGB(&info))
        return GST_VIDEO_COLORIMETRY_BT709;
    gchar *text = gst_video_colorimetry_to_string(&GST_VIDEO_INFO_COLORIMETRY(&info));
    std::string colorimetry = text ? text : "";
    g_free(text);
    return colorimetry;
}

} // namespace

std::shared_ptr<PublisherPeer> PublisherPeer::Create(const std::string &name, Post post, Events events,
                                                     const PublisherSettings &media)
{
    std::shared_ptr<PublisherPeer> peer(new PublisherPeer(name, std::move(post), std::move(events)));
    return peer->Build(media) ? peer : nullptr;
}

PublisherPeer::~PublisherPeer()
{
    Stop();
    for (GstElement *element : {videoSource, audioSource, videoShape, soundEncoder})
        if (element)
            gst_object_unref(element);
    for (const auto &layer : layers)
        for (GstElement *element : {layer->shape, layer->encoder})
            if (element)
                gst_object_unref(element);
    for (GstCaps *caps : {videoCaps, audioCaps})
        if (caps)
            gst_caps_unref(caps);
}

bool PublisherPeer::Build(const PublisherSettings &media)
{
    if (media.videoCodec == "h264" && !gst_element_factory_find("x264enc")) {
        LOG(Logger::Error, "Janus", "The room takes H.264, which GStreamer cannot encode here (x264enc is missing)");
        return false;
    }
    codec = media.videoCodec == "h264" ? "h264" : "vp8";
    // Quarter, half and full size.
    const std::vector<int> divisors = media.simulcast && codec == "vp8" ? std::vector<int>{4, 2, 1} : std::vector<int>{1};
    std::vector<uint32_t> ssrcs;
    for (const int divisor : divisors) {
        auto layer = std::make_unique<VideoLayer>();
        layer->divisor = divisor;
        layer->ssrc = NewSsrc();
        layer->repairSsrc = NewSsrc();
        ssrcs.push_back(layer->ssrc);
        layers.push_back(std::move(layer));
    }
    std::string description = "webrtcbin name=webrtc bundle-policy=max-bundle " + VideoBranch(codec, ssrcs, divisors);
    if (media.audio)
        description += AudioBranch(NewSsrc());
    if (!Start(description))
        return false;
    const auto named = [this](const std::string &name) { return gst_bin_get_by_name(GST_BIN(Pipeline()), name.c_str()); };
    videoSource = named("video");
    audioSource = media.audio ? named("audio") : nullptr;
    videoShape = named("shape");
    soundEncoder = media.audio ? named("soundencoder") : nullptr;
    for (size_t i = 0; i < layers.size(); ++i) {
        VideoLayer &layer = *layers[i];
        layer.encoder = named("encoder" + std::to_string(i));
        layer.shape = layer.divisor > 1 ? named("layer" + std::to_string(i)) : nullptr;
        if (!layer.encoder || (layer.divisor > 1 && !layer.shape))
            return false;
        FollowKeyFrameRequests(layer);
    }
    if (!videoSource || !videoShape || (media.audio && (!audioSource || !soundEncoder)))
        return false;
    FollowFeedback();
    return true;
}

// A PLI or FIR reaches the layer's encoder as a request for a key frame.
void PublisherPeer::FollowKeyFrameRequests(VideoLayer &layer)
{
    struct Asked {
        std::weak_ptr<PublisherPeer> peer;
        VideoLayer *layer;
    };
    GstRef<GstPad> encoded{gst_element_get_static_pad(layer.encoder, "src")};
    if (!encoded)
        return;
    gst_pad_add_probe(
        encoded.get(), GST_PAD_PROBE_TYPE_EVENT_UPSTREAM,
        [](GstPad *, GstPadProbeInfo *info, gpointer data) {
            const auto *asked = static_cast<Asked *>(data);
            const auto self = asked->peer.lock();
            return self && gst_video_event_is_force_key_unit(GST_PAD_PROBE_INFO_EVENT(info)) && !askingLayer &&
                           !self->TakeKeyFrameRequest(*asked->layer)
                       ? GST_PAD_PROBE_DROP
                       : GST_PAD_PROBE_OK;
        },
        new Asked{std::static_pointer_cast<PublisherPeer>(shared_from_this()), &layer},
        [](gpointer data) { delete static_cast<Asked *>(data); });
}

void PublisherPeer::FollowFeedback()
{
    // Before the offer: the video's transceiver offers retransmission (RTX) and keeps what it sent.
    GArray *transceivers = nullptr;
    g_signal_emit_by_name(WebRtc(), "get-transceivers", &transceivers);
    for (guint i = 0; transceivers && i < transceivers->len; ++i) {
        GstWebRTCRTPTransceiver *transceiver = g_array_index(transceivers, GstWebRTCRTPTransceiver *, i);
        GstWebRTCKind kind = GST_WEBRTC_KIND_UNKNOWN;
        g_object_get(transceiver, "kind", &kind, nullptr);
        if (kind != GST_WEBRTC_KIND_AUDIO)
            g_object_set(transceiver, "do-nack", TRUE, nullptr);
    }
    if (transceivers)
        g_array_unref(transceivers);
    g_signal_connect_data(
        Pipeline(), "deep-element-added", G_CALLBACK(OnElementAdded),
        new std::weak_ptr<PublisherPeer>(std::static_pointer_cast<PublisherPeer>(shared_from_this())),
        [](gpointer data, GClosure *) { delete static_cast<std::weak_ptr<PublisherPeer> *>(data); }, GConnectFlags(0));
}

// webrtcbin makes its RTP elements as the connection is negotiated.
void PublisherPeer::OnElementAdded(GstBin *, GstBin *, GstElement *element, gpointer data)
{
    GstElementFactory *factory = gst_element_get_factory(element);
    const char *kind = factory ? GST_OBJECT_NAME(factory) : "";
    if (std::strcmp(kind, "rtprtxsend") == 0) {
        // A second of what was sent, whatever its rate: a NACK comes back well within it.
        g_object_set(element, "max-size-packets", 0u, "max-size-time", 1000u, nullptr);
        if (const auto self = static_cast<std::weak_ptr<PublisherPeer> *>(data)->lock(); self && self->layers.size() > 1)
            self->FollowRepairSsrcs(element);
        return;
    }
    if (std::strcmp(kind, "rtpsession") != 0)
        return;
    GObject *session = nullptr;
    g_object_get(element, "internal-session", &session, nullptr);
    if (!session)
        return;
    const auto make = [data] {
        return new std::weak_ptr<PublisherPeer>(*static_cast<std::weak_ptr<PublisherPeer> *>(data));
    };
    const auto release = [](gpointer weak, GClosure *) { delete static_cast<std::weak_ptr<PublisherPeer> *>(weak); };
    g_signal_connect_data(session, "on-receiving-rtcp", G_CALLBACK(OnReceivingRtcp), make(), release, GConnectFlags(0));
    g_signal_connect_data(session, "on-feedback-rtcp", G_CALLBACK(OnFeedbackRtcp), make(), release, GConnectFlags(0));
    g_object_unref(session);
}

void PublisherPeer::OnReceivingRtcp(GObject *, GstBuffer *buffer, gpointer data)
{
    const auto self = static_cast<std::weak_ptr<PublisherPeer> *>(data)->lock();
    GstRTCPBuffer rtcp = GST_RTCP_BUFFER_INIT;
    if (!self || !gst_rtcp_buffer_map(buffer, GST_MAP_READ, &rtcp))
        return;
    GstRTCPPacket packet;
    for (gboolean more = gst_rtcp_buffer_get_first_packet(&rtcp, &packet); more;
         more = gst_rtcp_packet_move_to_next(&packet)) {
        const GstRTCPType type = gst_rtcp_packet_get_type(&packet);
        if (type != GST_RTCP_TYPE_RR && type != GST_RTCP_TYPE_SR)
            continue;
        for (guint i = 0; i < gst_rtcp_packet_get_rb_count(&packet); ++i) {
            guint32 ssrc = 0, highest = 0, jitter = 0, lsr = 0, dlsr = 0;
            guint8 fraction = 0;
            gint32 lost = 0;
            gst_rtcp_packet_get_rb(&packet, i, &ssrc, &fraction, &lost, &highest, &jitter, &lsr, &dlsr);
            if (ssrc == self->layers.back()->ssrc)
                self->AdaptToLoss(fraction);
            else if (std::any_of(self->layers.begin(), self->layers.end(),
                                 [ssrc](const auto &layer) { return layer->ssrc == ssrc; }))
                continue;
            else if (self->soundEncoder)
                // Opus's in-band copy follows the loss of the sound, at the least what it started with.
                g_object_set(self->soundEncoder, "packet-loss-percentage",
                             std::clamp(fraction * 100 / 256, ExpectedSoundLossPercent, 30), nullptr);
        }
    }
    gst_rtcp_buffer_unmap(&rtcp);
}

// REMB (RTCP payload-specific feedback 15): "REMB", the SSRC count, then a 6-bit exponent and an
// 18-bit mantissa of the rate.
void PublisherPeer::OnFeedbackRtcp(GObject *, guint type, guint fbtype, guint, guint media, GstBuffer *fci,
                                   gpointer data)
{
    if (type == GST_RTCP_TYPE_PSFB && (fbtype == GST_RTCP_PSFB_TYPE_PLI || fbtype == GST_RTCP_PSFB_TYPE_FIR))
        if (const auto self = static_cast<std::weak_ptr<PublisherPeer> *>(data)->lock(); self && self->layers.size() > 1)
            self->AskLayerForKeyFrame(fbtype, media, fci);
    if (type != GST_RTCP_TYPE_PSFB || fbtype != GST_RTCP_PSFB_TYPE_AFB || !fci)
        return;
    const auto self = static_cast<std::weak_ptr<PublisherPeer> *>(data)->lock();
    GstMapInfo map;
    if (!self || !gst_buffer_map(fci, &map, GST_MAP_READ))
        return;
    if (map.size >= 8 && std::memcmp(map.data, "REMB", 4) == 0) {
        const int exponent = map.data[5] >> 2;
        const int64_t mantissa = (int64_t(map.data[5] & 0x03) << 16) | (int64_t(map.data[6]) << 8) | map.data[7];
        if (exponent < 40)
            self->CapRate(mantissa << exponent);
    }
    gst_buffer_unmap(fci, &map);
}

// The layers' requests for key frames do not pass the funnel (GStreamer 1.22's rtpfunnel drops them):
// the layer a PLI names, or each one a FIR names, is asked here.
void PublisherPeer::AskLayerForKeyFrame(guint fbtype, guint32 media, GstBuffer *fci)
{
    std::vector<guint32> named;
    if (fbtype == GST_RTCP_PSFB_TYPE_PLI) {
        named.push_back(media);
    } else if (GstMapInfo map; fci && gst_buffer_map(fci, &map, GST_MAP_READ)) {
        // FIR: entries of the SSRC asked, a sequence number and three bytes left free.
        for (gsize at = 0; at + 8 <= map.size; at += 8)
            named.push_back(GST_READ_UINT32_BE(map.data + at));
        gst_buffer_unmap(fci, &map);
    }
    for (const auto &layer : layers) {
        if (std::find(named.begin(), named.end(), layer->ssrc) == named.end() || !TakeKeyFrameRequest(*layer))
            continue;
        GstRef<GstPad> encoded{gst_element_get_static_pad(layer->encoder, "src")};
        if (!encoded)
            continue;
        askingLayer = true;
        gst_pad_send_event(encoded.get(), gst_video_event_new_upstream_force_key_unit(GST_CLOCK_TIME_NONE, TRUE, 0));
        askingLayer = false;
    }
}

// As a browser's sender does: more than a tenth lost lowers the rate by half the share lost, under
// a fiftieth lost lets it climb back by 8 % a report, never above what the picture size calls for
// nor what the server takes.
void PublisherPeer::AdaptToLoss(int fractionLost)
{
    constexpr int MinimumBps = 150000;
    const int full = fullBps;
    const int current = sendingBps;
    if (full <= 0 || current <= 0)
        return;
    const double loss = fractionLost / 256.0;
    int next = current;
    if (loss > 0.10)
        next = static_cast<int>(current * (1.0 - 0.5 * loss));
    else if (loss < 0.02)
        next = static_cast<int>(current * 1.08);
    const int64_t cap = remoteCapBps;
    next = std::clamp(next, MinimumBps, cap > 0 ? static_cast<int>(std::min<int64_t>(full, cap)) : full);
    if (next == current)
        return;
    if (next < current)
        LOG(Logger::Debug, "Janus", "%s lowers its video to %d kbit/s: the server lost %.0f %% of it", GetName().c_str(),
            next / 1000, loss * 100);
    ApplyVideoBitrate(next);
}

void PublisherPeer::CapRate(int64_t bps)
{
    const int64_t previous = remoteCapBps.exchange(bps);
    const int current = sendingBps;
    if (previous != bps)
        LOG(Logger::Debug, "Janus", "%s: the server takes up to %lld kbit/s", GetName().c_str(),
            static_cast<long long>(bps / 1000));
    if (current > 0 && bps > 0 && bps < current)
        ApplyVideoBitrate(static_cast<int>(std::max<int64_t>(bps, 150000)));
}

// The lower layers go at a share of the full picture's rate: half as much again as their share of
// its pixels (a small picture takes more bits per pixel), and never below what shows anything. What
// the server takes is a limit on the layers together: where they would pass it, each gives up its part.
void PublisherPeer::ApplyVideoBitrate(int bps)
{
    constexpr int LeastLayerBps = 100000;
    sendingBps = bps;
    const auto shareOf = [&](const VideoLayer &layer, int64_t full) {
        return layer.divisor == 1 ? full
                                  : std::max<int64_t>(LeastLayerBps, full * 3 / 2 / (layer.divisor * layer.divisor));
    };
    int64_t total = 0;
    for (const auto &layer : layers)
        total += shareOf(*layer, bps);
    const int64_t cap = remoteCapBps;
    const int64_t full = cap > 0 && total > cap && layers.size() > 1 ? std::max<int64_t>(LeastLayerBps, int64_t(bps) * cap / total)
                                                                     : bps;
    for (const auto &layer : layers) {
        const int share = static_cast<int>(shareOf(*layer, full));
        if (codec == "h264")
            g_object_set(layer->encoder, "bitrate", static_cast<guint>(share / 1000), nullptr);
        else
            g_object_set(layer->encoder, "target-bitrate", share, nullptr);
    }
}

bool PublisherPeer::TakeKeyFrameRequest(VideoLayer &layer)
{
    const int64_t now = NowNs();
    const int64_t interval = std::max(KeyFrameLeastIntervalNs, KeyFramePictures * pictureIntervalNs.load());
    auto &lastKeyFrameNs = layer.lastKeyFrameNs;
    int64_t last = lastKeyFrameNs.load();
    // Of requests that come at once on several threads, one is taken.
    return now - last >= interval && lastKeyFrameNs.compare_exchange_strong(last, now);
}

void PublisherPeer::PushVideo(const std::shared_ptr<const VideoFrameBuffer> &frame)
{
    if (!frame || !videoEnabled)
        return;
    const int64_t now = NowNs();
    // A quarter of an interval of slack, so that a source at the very rate asked for is not thinned.
    if (const int64_t interval = minimumIntervalNs; interval > 0 && now - lastPushNs < interval * 3 / 4)
        return;
    // A source that paused (a file stopped for a while) does not hold key frames back that long.
    if (const int64_t last = lastPushNs.exchange(now); last > 0)
        pictureIntervalNs = std::min<int64_t>(now - last, KeyFrameLeastIntervalNs * 3);
    GstCaps *caps = CapsOfFrame(*frame);
    if (!caps)
        return;
    {
        std::lock_guard lock(capsMutex);
        if (!videoCaps || !gst_caps_is_equal(caps, videoCaps)) {
            if (videoCaps)
                gst_caps_unref(videoCaps);
            videoCaps = gst_caps_ref(caps);
            sourceWidth = frame->GetWidth();
            sourceHeight = frame->GetHeight();
            encodedColorimetry = EncodedColorimetryOf(caps);
            const int height = outputHeight > 0 ? outputHeight : frame->GetHeight();
            fullBps = BitrateFor(height);
            const int64_t cap = remoteCapBps;
            ApplyVideoBitrate(cap > 0 ? static_cast<int>(std::min<int64_t>(fullBps, cap)) : fullBps.load());
            // The shapes first, so that the pictures of the new caps are negotiated with them.
            FitShapes();
            FitEncoderThreads();
            gst_app_src_set_caps(GST_APP_SRC(videoSource), caps);
        }
    }
    gst_caps_unref(caps);
    if (GstBuffer *buffer = BufferOfFrame(frame)) {
        gst_app_src_push_buffer(GST_APP_SRC(videoSource), buffer);
        ++framesPushed;
    }
}

void PublisherPeer::PushAudio(const AudioBlock &block)
{
    const int64_t frames = block.Frames();
    if (!audioSource || !audioEnabled || frames <= 0 || block.sampleRate <= 0 || block.channels > 8)
        return;
    GstCaps *caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout", G_TYPE_STRING,
                                        "interleaved", "rate", G_TYPE_INT, block.sampleRate, "channels", G_TYPE_INT,
                                        block.channels, nullptr);
    {
        std::lock_guard lock(capsMutex);
        if (!audioCaps || !gst_caps_is_equal(caps, audioCaps)) {
            gst_app_src_set_caps(GST_APP_SRC(audioSource), caps);
            if (audioCaps)
                gst_caps_unref(audioCaps);
            audioCaps = gst_caps_ref(caps);
        }
    }
    gst_caps_unref(caps);
    const gsize bytes = static_cast<gsize>(frames) * static_cast<gsize>(block.channels) * sizeof(int16_t);
    GstBuffer *buffer = gst_buffer_new_memdup(block.samples.data(), bytes);
    const GstClockTime duration = gst_util_uint64_scale_int(static_cast<guint64>(frames), GST_SECOND,
                                                            block.sampleRate);
    GST_BUFFER_PTS(buffer) = SoundTime(block.timestampUs * GST_USECOND);
    GST_BUFFER_DURATION(buffer) = duration;
    gst_app_src_push_buffer(GST_APP_SRC(audioSource), buffer);
}

// The pipeline's running time of a block at the source's time: the first block is now, the next
// follow at the source's pace; a source that jumps (a pause, a seek) starts from now again.
GstClockTime PublisherPeer::SoundTime(GstClockTime sourceTime)
{
    const GstClockTime now = gst_element_get_current_running_time(audioSource);
    std::lock_guard lock(capsMutex);
    constexpr GstClockTime Slack = 200 * GST_MSECOND;
    const GstClockTime mapped = sourceTime + soundOffset;
    if (!soundAnchored || now == GST_CLOCK_TIME_NONE || mapped + Slack < now || mapped > now + 2 * GST_SECOND) {
        soundOffset = (now == GST_CLOCK_TIME_NONE ? 0 : now) - sourceTime;
        soundAnchored = true;
    }
    return sourceTime + soundOffset;
}

void PublisherPeer::SetVideoFormat(int width, int height, int frameRate)
{
    minimumIntervalNs = frameRate > 0 ? 1000000000LL / frameRate : 0;
    if (!videoShape)
        return;
    std::lock_guard lock(capsMutex);
    outputWidth = width > 0 && height > 0 ? width : 0;
    outputHeight = width > 0 && height > 0 ? height : 0;
    FitShapes();
    FitEncoderThreads();
}

std::pair<int, int> PublisherPeer::SentSize() const
{
    return outputWidth > 0 ? std::pair{outputWidth, outputHeight} : std::pair{sourceWidth, sourceHeight};
}

// The encoder takes a new count when it is made again for the next picture size; libvpx keeps a
// running VP8 encoder's threads as they are.
void PublisherPeer::FitEncoderThreads()
{
    const auto [width, height] = SentSize();
    if (width <= 0 || height <= 0 || codec != "vp8")
        return;
    for (const auto &layer : layers) {
        const int layerWidth = LayerSide(width, layer->divisor);
        const int layerHeight = LayerSide(height, layer->divisor);
        const int threads = EncoderThreadsFor(layerWidth, layerHeight);
        if (threads == layer->threads)
            continue;
        layer->threads = threads;
        g_object_set(layer->encoder, "threads", threads, nullptr);
        LOG(Logger::Debug, "Janus", "%s: encoding %dx%d pictures, threads: %d", GetName().c_str(), layerWidth,
            layerHeight, threads);
    }
}

// What each encoder is handed: the sent size where one is set, each lower layer the picture scaled
// down by its divisor. The picture's own size is fixed too where there are layers: left open, the
// layers' sizes would be offered upstream as the ones it prefers, and the full layer would get a lower
// one's. Every shape names the colorimetry the pictures are encoded in: left out, a scaler gives a
// picture under 720 lines GStreamer's SD default (BT.601) and converts its colours to it, while the
// receivers decode every layer alike.
void PublisherPeer::FitShapes()
{
    const auto [width, height] = SentSize();
    const bool sized = width > 0 && height > 0 && (outputWidth > 0 || layers.size() > 1);
    for (const auto &layer : layers) {
        GstElement *shape = layer->shape ? layer->shape : videoShape;
        if (!shape || (layer->shape && !sized))
            continue;
        GstCaps *caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "I420", nullptr);
        if (sized)
            gst_caps_set_simple(caps, "width", G_TYPE_INT, LayerSide(width, layer->divisor), "height", G_TYPE_INT,
                                LayerSide(height, layer->divisor), nullptr);
        if (!encodedColorimetry.empty())
            gst_caps_set_simple(caps, "colorimetry", G_TYPE_STRING, encodedColorimetry.c_str(), nullptr);
        g_object_set(shape, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }
}

// webrtcbin names the retransmissions of the one SSRC it knows of, and sets its map again as it
// negotiates; the sender reads its map once for each SSRC, at that SSRC's first packet. So the map
// that pairs each layer with the SSRC the offer names is set just before each layer's first packet.
void PublisherPeer::FollowRepairSsrcs(GstElement *sender)
{
    struct Pairing {
        GstStructure *map = gst_structure_new_empty("application/x-rtp-ssrc-map");
        std::set<uint32_t> unseen;
        ~Pairing() { gst_structure_free(map); }
    };
    auto *pairing = new Pairing;
    for (const auto &layer : layers) {
        gst_structure_set(pairing->map, std::to_string(layer->ssrc).c_str(), G_TYPE_UINT, layer->repairSsrc, nullptr);
        pairing->unseen.insert(layer->ssrc);
    }
    GstRef<GstPad> sink{gst_element_get_static_pad(sender, "sink")};
    if (!sink) {
        delete pairing;
        return;
    }
    gst_pad_add_probe(
        sink.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
        [](GstPad *pad, GstPadProbeInfo *info, gpointer data) {
            auto &pairing = *static_cast<Pairing *>(data);
            GstElement *element = GST_ELEMENT(GST_OBJECT_PARENT(pad));
            const auto pair = [&](GstBuffer *buffer) {
                GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
                if (!gst_rtp_buffer_map(buffer, GST_MAP_READ, &rtp))
                    return;
                const uint32_t ssrc = gst_rtp_buffer_get_ssrc(&rtp);
                gst_rtp_buffer_unmap(&rtp);
                if (pairing.unseen.erase(ssrc))
                    g_object_set(element, "ssrc-map", pairing.map, nullptr);
            };
            if (GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info); buffer && (info->type & GST_PAD_PROBE_TYPE_BUFFER))
                pair(buffer);
            if (GstBufferList *list = GST_PAD_PROBE_INFO_BUFFER_LIST(info); list && (info->type & GST_PAD_PROBE_TYPE_BUFFER_LIST))
                for (guint i = 0; i < gst_buffer_list_length(list); ++i)
                    pair(gst_buffer_list_get(list, i));
            return pairing.unseen.empty() ? GST_PAD_PROBE_REMOVE : GST_PAD_PROBE_OK;
        },
        pairing, [](gpointer data) { delete static_cast<Pairing *>(data); });
}

std::string PublisherPeer::Outgoing(const std::string &kind, std::string sdp) const
{
    if (kind != "offer" || layers.size() < 2)
        return sdp;
    SimulcastLayers named;
    for (const auto &layer : layers) {
        named.ssrcs.push_back(layer->ssrc);
        named.repairSsrcs.push_back(layer->repairSsrc);
    }
    return WithSimulcastLayers(sdp, named);
}

} // namespace Corvanta::Janus
