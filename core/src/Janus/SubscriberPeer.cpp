#include "Janus/SubscriberPeer.h"

#include "Corvanta/Logger.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Janus/FeedbackRoute.h"
#include "Janus/GstFrames.h"
#include "Janus/OpusFeedDecoder.h"
#include "Janus/PacketGate.h"

#include <gst/app/gstappsink.h>
#include <gst/rtp/gstrtpbuffer.h>
#include <gst/sdp/sdp.h>
#include <gst/video/video.h>
#include <gst/webrtc/webrtc.h>

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace Corvanta::Janus {
namespace {

constexpr auto SubscriberCategory = "Janus";

// A decoder needs every packet, so only the decoded pictures may be dropped: of those, the newest wins.
// The sinks never wait for a first picture before they play (async=false): a branch made while the
// connection plays, as streams join, would otherwise go to PAUSED, hold its first picture there and,
// when another branch is added meanwhile, often never reach PLAYING, so that the stream's packets
// come and nothing is decoded of them from then on.
constexpr auto PictureTail = " ! queue leaky=downstream max-size-buffers=2 max-size-bytes=0 max-size-time=0 ! "
                             "videoconvert ! video/x-raw,format=I420 ! appsink name=sink sync=false async=false "
                             "max-buffers=2 drop=true";

// The cores this process may run on.
int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The cores shared among the pictures received: a stream of many takes a thread of each, up to four
// (a decoder's threads beyond that wait on each other more than they work).
int DecoderThreadsFor(int videoStreams)
{
    constexpr int MostThreads = 4;
    return std::clamp(UsableCores() / std::max(1, videoStreams), 1, MostThreads);
}

// Every decoder is named "decoder": what reaches it passes the branch's gate first.
std::string BranchFor(const std::string &encoding, int threads)
{
    const std::string count = std::to_string(threads);
    // After a loss the depayloader asks for a key frame and waits for it, and the decoder asks for one
    // where it cannot decode: no picture is made from broken references. H.264 is decoded in slices,
    // never a picture ahead: frame threads would hold each picture back. VP8 keeps one thread: on a
    // lossy link a threaded decoder showed about a tenth fewer pictures. Both decoders write into
    // buffers of their own pool that the frame then reads (libvpx's would be copied once more out of
    // its own picture), and neither hands on a picture it knows to be corrupt.
    if (encoding == "VP8")
        return std::string("queue ! rtpvp8depay request-keyframe=true wait-for-keyframe=true ! "
                           "avdec_vp8 name=decoder automatic-request-sync-points=true max-threads=1 output-corrupt=false") +
               PictureTail;
    if (encoding == "H264")
        return "queue ! rtph264depay request-keyframe=true wait-for-keyframe=true ! h264parse ! "
               "avdec_h264 name=decoder automatic-request-sync-points=true thread-type=slice max-threads=" +
               count + PictureTail;
    // Sound is decoded by the branch itself (OpusFeedDecoder), on the thread that hands the packets out
    // of the jitter buffer: a block of 20 ms takes a few tens of microseconds to decode, which a
    // decoder element's own work per buffer, or a queue waking a second thread, would outweigh. What
    // the jitter buffer gives up on reaches the sink as a gap.
    if (encoding == "OPUS")
        return "rtpopusdepay ! appsink name=sink sync=false async=false";
    return {};
}

// The m-line of a received stream's transceiver; G_MAXUINT while it has none. Its mid is not read here:
// webrtcbin replaces the transceiver's mid text with each description it takes, without the lock its
// readers hold, so a reader on another thread can read freed memory.
guint TransceiverMline(GstPad *pad)
{
    GstWebRTCRTPTransceiver *transceiver = nullptr;
    g_object_get(pad, "transceiver", &transceiver, nullptr);
    if (!transceiver)
        return G_MAXUINT;
    guint mline = G_MAXUINT;
    g_object_get(transceiver, "mlineindex", &mline, nullptr);
    gst_object_unref(transceiver);
    return mline;
}

// The mid of an m-line of the description webrtcbin holds of the server's side.
std::string RemoteMidAt(GstElement *webrtc, guint mline)
{
    GstWebRTCSessionDescription *description = nullptr;
    g_object_get(webrtc, "remote-description", &description, nullptr);
    if (!description)
        return {};
    std::string mid;
    if (mline < gst_sdp_message_medias_len(description->sdp))
        if (const gchar *value = gst_sdp_media_get_attribute_val(gst_sdp_message_get_media(description->sdp, mline), "mid"))
            mid = value;
    gst_webrtc_session_description_free(description);
    return mid;
}

// The sources (SSRCs) the server's description names for a mid: its media's and their retransmissions'.
std::vector<uint32_t> RemoteSourcesOf(GstElement *webrtc, const std::string &mid)
{
    GstWebRTCSessionDescription *description = nullptr;
    g_object_get(webrtc, "remote-description", &description, nullptr);
    if (!description)
        return {};
    std::vector<uint32_t> sources;
    for (guint i = 0; i < gst_sdp_message_medias_len(description->sdp); ++i) {
        const GstSDPMedia *media = gst_sdp_message_get_media(description->sdp, i);
        const gchar *named = gst_sdp_media_get_attribute_val(media, "mid");
        if (!named || mid != named)
            continue;
        for (guint a = 0; a < gst_sdp_media_attributes_len(media); ++a) {
            const GstSDPAttribute *attribute = gst_sdp_media_get_attribute(media, a);
            if (!attribute->key || std::strcmp(attribute->key, "ssrc") != 0 || !attribute->value)
                continue;
            const uint32_t source = static_cast<uint32_t>(std::strtoul(attribute->value, nullptr, 10));
            if (source != 0 && std::find(sources.begin(), sources.end(), source) == sources.end())
                sources.push_back(source);
        }
    }
    gst_webrtc_session_description_free(description);
    return sources;
}

// Each datagram, or each packet once it is decrypted, passes the gate or is dropped there.
template<bool (PacketGate::*Passes)(const uint8_t *, size_t)>
GstPadProbeReturn PassGate(GstPad *, GstPadProbeInfo *info, gpointer user)
{
    PacketGate &gate = **static_cast<std::shared_ptr<PacketGate> *>(user);
    const auto passes = [&gate](GstBuffer *buffer) {
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return true;
        const bool passed = (gate.*Passes)(map.data, map.size);
        gst_buffer_unmap(buffer, &map);
        return passed;
    };
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER)
        return passes(GST_PAD_PROBE_INFO_BUFFER(info)) ? GST_PAD_PROBE_OK : GST_PAD_PROBE_DROP;
    GstBufferList *list = GST_PAD_PROBE_INFO_BUFFER_LIST(info);
    std::vector<guint> droppedAt;
    for (guint i = 0; i < gst_buffer_list_length(list); ++i)
        if (!passes(gst_buffer_list_get(list, i)))
            droppedAt.push_back(i);
    if (droppedAt.empty())
        return GST_PAD_PROBE_OK;
    if (droppedAt.size() == gst_buffer_list_length(list))
        return GST_PAD_PROBE_DROP;
    list = gst_buffer_list_make_writable(list);
    for (auto at = droppedAt.rbegin(); at != droppedAt.rend(); ++at)
        gst_buffer_list_remove(list, *at, 1);
    GST_PAD_PROBE_INFO_DATA(info) = list;
    return GST_PAD_PROBE_OK;
}

template<bool (PacketGate::*Passes)(const uint8_t *, size_t)>
void GatePad(GstElement *element, const char *padName, const std::shared_ptr<PacketGate> &gate)
{
    GstRef<GstPad> pad(gst_element_get_static_pad(element, padName));
    if (!pad)
        return;
    gst_pad_add_probe(
        pad.get(), static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
        PassGate<Passes>, new std::shared_ptr<PacketGate>(gate),
        [](gpointer user) { delete static_cast<std::shared_ptr<PacketGate> *>(user); });
}

// A depayloader asks for a key frame with all its headers, which the RTP session sends as a FIR;
// the VideoRoom forwards only PLIs (and the FIR of RFC 2032) to the publisher and drops the rest, so
// a broken picture would wait for the server's next periodic key frame. Asked without them, the
// session sends a PLI, as browsers do.
GstPadProbeReturn AskForPictureLossIndication(GstPad *, GstPadProbeInfo *info, gpointer)
{
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    GstClockTime runningTime = GST_CLOCK_TIME_NONE;
    gboolean allHeaders = FALSE;
    guint count = 0;
    if (!gst_video_event_is_force_key_unit(event) ||
        !gst_video_event_parse_upstream_force_key_unit(event, &runningTime, &allHeaders, &count) || !allHeaders)
        return GST_PAD_PROBE_OK;
    GST_PAD_PROBE_INFO_DATA(info) = gst_video_event_new_upstream_force_key_unit(runningTime, FALSE, count);
    gst_event_unref(event);
    return GST_PAD_PROBE_OK;
}

// The RTP session sends feedback (a NACK, a PLI) early, between its regular reports, at most once
// per report interval, which follows from its RTCP bandwidth: at the default budget (5 % of an
// assumed 64 kbit/s) the interval is about 150 ms, so most of what a lossy link asks for waits until
// it no longer helps. This budget (in bytes per second) brings the interval to a few tens of
// milliseconds; the regular reports keep their floor of seconds, so what is sent grows only with
// what is lost.
constexpr double FeedbackBudget = 50000;

// Each outgoing compound RTCP packet goes as the server routes it: one per media source its feedback
// names, with that source's report first, and with reports that give the server a round trip it keeps
// retransmissions for (FeedbackRoute.h). All but the last of a split packet are handed on here, before it.
GstPadProbeReturn RouteFeedbackToItsStream(GstPad *pad, GstPadProbeInfo *info, gpointer)
{
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return GST_PAD_PROBE_OK;
    std::vector<uint8_t> bytes(map.data, map.data + map.size);
    gst_buffer_unmap(buffer, &map);
    const bool floored = FloorRoundTrip(bytes.data(), bytes.size());
    auto routed = RouteFeedback(bytes.data(), bytes.size());
    if (!routed && floored)
        routed.emplace().push_back(std::move(bytes));
    if (!routed)
        return GST_PAD_PROBE_OK;
    const auto wrap = [buffer](std::vector<uint8_t> &bytes) {
        GstBuffer *made = gst_buffer_new_memdup(bytes.data(), bytes.size());
        gst_buffer_copy_into(made, buffer, GST_BUFFER_COPY_METADATA, 0, -1);
        return made;
    };
    if (routed->size() > 1) {
        GstRef<GstPad> peer(gst_pad_get_peer(pad));
        for (size_t i = 0; peer && i + 1 < routed->size(); ++i)
            gst_pad_chain(peer.get(), wrap((*routed)[i]));
    }
    GST_PAD_PROBE_INFO_DATA(info) = wrap(routed->back());
    gst_buffer_unref(buffer);
    return GST_PAD_PROBE_OK;
}

void RouteFeedbackOf(GstPad *pad)
{
    if (GST_PAD_DIRECTION(pad) == GST_PAD_SRC && std::strcmp(GST_PAD_NAME(pad), "send_rtcp_src") == 0)
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, RouteFeedbackToItsStream, nullptr, nullptr);
}

// The jitter buffer a received stream leaves webrtcbin from, found upstream of its pad (through the
// RTP bin's payload demuxer); null where there is none.
GstRef<GstElement> JitterBufferBehind(GstPad *pad)
{
    GstRef<GstPad> at(GST_PAD(gst_object_ref(pad)));
    // Ghost pads of webrtcbin and the RTP bin, the demuxer, the jitter buffer: a few steps at most.
    for (int step = 0; at && step < 8; ++step) {
        if (GST_IS_GHOST_PAD(at.get())) {
            at.reset(gst_ghost_pad_get_target(GST_GHOST_PAD(at.get())));
            continue;
        }
        GstRef<GstElement> element(gst_pad_get_parent_element(at.get()));
        if (!element)
            return {};
        GstElementFactory *factory = gst_element_get_factory(element.get());
        if (factory && std::strcmp(GST_OBJECT_NAME(factory), "rtpjitterbuffer") == 0)
            return element;
        GstRef<GstPad> input;
        GST_OBJECT_LOCK(element.get());
        if (element->sinkpads)
            input.reset(GST_PAD(gst_object_ref(element->sinkpads->data)));
        GST_OBJECT_UNLOCK(element.get());
        at.reset(input ? gst_pad_get_peer(input.get()) : nullptr);
    }
    return {};
}

} // namespace

// One received m-line as it is decoded. A stream can start before webrtcbin has named its
// transceiver: its mid is then read again on the engine's thread, from the server's description of
// the m-line, and the stream's media reach their sinks from then on. Its gate, a probe on the
// decoder's input, drops what the decoder is not to have: pictures nobody renders (the peer's
// undecoded mids), the pictures before a key picture after those and at the start, and everything
// of a starved branch.
struct SubscriberPeer::Branch {
    std::weak_ptr<SubscriberPeer> peer;
    GstRef<GstPad> source;
    GstRef<GstPad> input;
    bool video = true;
    std::atomic<int64_t> packets = 0;
    std::atomic<int64_t> retransmitted = 0;
    std::atomic<int64_t> decoded = 0;
    std::atomic<bool> starved = false;
    // Streaming thread only: a sound stream's decoder, and the sink of its mid, looked up again only
    // once the peer's sinks have changed.
    std::unique_ptr<OpusFeedDecoder> sound;
    SoundSink soundSink;
    uint64_t soundSinksSeen = 0;
    bool soundSinkKnown = false;
    std::mutex mutex;
    std::string mid;
    guint mline = G_MAXUINT;
    // Streaming thread only: pictures are dropped until the next key picture.
    bool waitingForKey = true;
    int64_t sinceRequest = 0;

    // Upstream from the branch's input, as the depayloader asks: the RTP session makes it a PLI.
    void RequestKeyFrame()
    {
        if (video && input)
            gst_pad_push_event(input.get(), gst_video_event_new_upstream_force_key_unit(GST_CLOCK_TIME_NONE, FALSE, 0));
    }

    // Streaming thread: whether the buffer goes on to the decoder.
    bool Passes(GstBuffer *buffer)
    {
        // About half a second of pictures at 30 a second before a lost request is sent again.
        constexpr int64_t RequestAgainAfter = 15;
        if (starved)
            return false;
        if (!video)
            return true;
        const auto owner = peer.lock();
        if (owner && !owner->Decodes(NameFromTransceiver())) {
            waitingForKey = true;
            sinceRequest = 0;
            return false;
        }
        if (!waitingForKey)
            return true;
        if (GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT)) {
            if (++sinceRequest % RequestAgainAfter == 0)
                RequestKeyFrame();
            return false;
        }
        waitingForKey = false;
        return true;
    }

    // A depayloader hands on a picture alone or several in a list.
    GstPadProbeReturn Pass(GstPadProbeInfo *info)
    {
        if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER)
            return Passes(GST_PAD_PROBE_INFO_BUFFER(info)) ? GST_PAD_PROBE_OK : GST_PAD_PROBE_DROP;
        GstBufferList *list = GST_PAD_PROBE_INFO_BUFFER_LIST(info);
        const guint length = gst_buffer_list_length(list);
        guint dropped = 0;
        while (dropped < length && !Passes(gst_buffer_list_get(list, dropped)))
            ++dropped;
        if (dropped == length)
            return GST_PAD_PROBE_DROP;
        if (dropped > 0) {
            list = gst_buffer_list_make_writable(list);
            gst_buffer_list_remove(list, 0, dropped);
            GST_PAD_PROBE_INFO_DATA(info) = list;
        }
        return GST_PAD_PROBE_OK;
    }

    std::string Mid()
    {
        std::lock_guard lock(mutex);
        return mid;
    }
    // Streaming threads: the mid once the engine's thread has named it from the description (webrtcbin's
    // description takes its lock, which a streaming thread must not wait for); meanwhile empty, with the
    // m-line noted for the naming.
    std::string NameFromTransceiver()
    {
        std::lock_guard lock(mutex);
        if (mid.empty() && mline == G_MAXUINT)
            mline = TransceiverMline(source.get());
        return mid;
    }
    // Engine's thread.
    void NameFromDescription(GstElement *webrtc)
    {
        if (!NameFromTransceiver().empty() || !webrtc)
            return;
        guint index = G_MAXUINT;
        {
            std::lock_guard lock(mutex);
            index = mline;
        }
        if (index == G_MAXUINT)
            return;
        const std::string described = RemoteMidAt(webrtc, index);
        std::lock_guard lock(mutex);
        if (mid.empty() && !described.empty()) {
            mid = described;
            LOG(Logger::Debug, SubscriberCategory, "The stream of m-line %u is mid %s", index, mid.c_str());
        }
    }
};

std::shared_ptr<SubscriberPeer> SubscriberPeer::Create(const std::string &name, Post post, Events events)
{
    std::shared_ptr<SubscriberPeer> peer(new SubscriberPeer(name, std::move(post), std::move(events)));
    // Packets in order pass the jitter buffer at once; one that is missing is waited for this long,
    // which leaves room for a retransmission asked of the server, and for one the server itself has to
    // ask of the publisher (its second request goes out 155 ms after a loss).
    if (!peer->Start("webrtcbin name=webrtc bundle-policy=max-bundle latency=200"))
        return nullptr;
    g_signal_connect_data(
        peer->WebRtc(), "pad-added", G_CALLBACK(OnPadAdded), new std::weak_ptr<SubscriberPeer>(peer),
        [](gpointer data, GClosure *) { delete static_cast<std::weak_ptr<SubscriberPeer> *>(data); }, GConnectFlags(0));
    g_signal_connect_data(
        peer->Pipeline(), "deep-element-added",
        G_CALLBACK(+[](GstBin *, GstBin *, GstElement *element, gpointer user) {
            GstElementFactory *factory = gst_element_get_factory(element);
            if (!factory)
                return;
            const char *kind = GST_OBJECT_NAME(factory);
            const auto &gate = *static_cast<std::shared_ptr<PacketGate> *>(user);
            // The packets of a stream nobody renders are dropped as they come from the network (and,
            // after the decryption, the few let through to keep its count).
            if (std::strcmp(kind, "nicesrc") == 0) {
                GatePad<&PacketGate::PassesArrival>(element, "src", gate);
            } else if (std::strcmp(kind, "srtpdec") == 0) {
                GatePad<&PacketGate::PassesDecrypted>(element, "rtp_src", gate);
            } else if (std::strcmp(kind, "rtpsession") == 0) {
                // NACKs and PLIs leave as soon as they are asked for, each routed to its stream.
                g_object_set(element, "rtcp-fraction", FeedbackBudget, nullptr);
                g_signal_connect(element, "pad-added",
                                 G_CALLBACK(+[](GstElement *, GstPad *pad, gpointer) { RouteFeedbackOf(pad); }), nullptr);
                if (GstRef<GstPad> sent{gst_element_get_static_pad(element, "send_rtcp_src")})
                    RouteFeedbackOf(sent.get());
            }
        }),
        new std::shared_ptr<PacketGate>(peer->gate),
        [](gpointer user, GClosure *) { delete static_cast<std::shared_ptr<PacketGate> *>(user); }, GConnectFlags(0));
    // Each received picture stream asks for what it lost (NACK) and takes the server's retransmissions.
    // Every transceiver says so, sound's too: webrtcbin sets a new jitter buffer's retransmission from
    // the transceivers of the whole bundle rather than from the stream's own (and warns, with the
    // sound's off, of code that should not be reached), so video could lose its own. The sound's jitter
    // buffers are turned back off as their streams come (Decode).
    g_signal_connect(peer->WebRtc(), "on-new-transceiver",
                     G_CALLBACK(+[](GstElement *, GstWebRTCRTPTransceiver *transceiver, gpointer) {
                         g_object_set(transceiver, "do-nack", TRUE, nullptr);
                     }),
                     nullptr);
    return peer;
}

SubscriberPeer::~SubscriberPeer()
{
    Stop();
    std::lock_guard lock(sinkMutex);
    branches.clear();
}

void SubscriberPeer::SetSinks(const std::string &mid, FrameSink frames, SoundSink sound)
{
    std::vector<std::shared_ptr<Branch>> known;
    {
        std::lock_guard lock(sinkMutex);
        sinks[mid] = {std::move(frames), std::move(sound)};
        ++sinksChanged;
        known = branches;
    }
    for (const auto &branch : known)
        branch->NameFromDescription(WebRtc());
    CloseGates();
}

void SubscriberPeer::CloseGates()
{
    std::vector<std::string> closing;
    {
        std::lock_guard lock(sinkMutex);
        closing.assign(undecoded.begin(), undecoded.end());
    }
    for (const std::string &mid : closing) {
        if (gate->IsClosed(mid))
            continue;
        const auto sources = RemoteSourcesOf(WebRtc(), mid);
        gate->Close(mid, sources);
        if (!sources.empty())
            LOG(Logger::Debug, SubscriberCategory, "%s: the packets of mid %s (%zu sources) are dropped as they arrive",
                GetName().c_str(), mid.c_str(), sources.size());
    }
}

void SubscriberPeer::ClearSinks(const std::string &mid)
{
    std::lock_guard lock(sinkMutex);
    sinks.erase(mid);
    ++sinksChanged;
}

std::vector<SubscriberPeer::Flow> SubscriberPeer::GetFlows()
{
    std::vector<std::shared_ptr<Branch>> known;
    {
        std::lock_guard lock(sinkMutex);
        known = branches;
    }
    std::vector<Flow> flows;
    for (const auto &branch : known) {
        branch->NameFromDescription(WebRtc());
        if (const std::string mid = branch->Mid(); !mid.empty())
            flows.push_back({mid, branch->video, branch->packets.load() + gate->Dropped(mid),
                             branch->retransmitted.load(), branch->decoded.load(), branch->video && !Decodes(mid)});
    }
    return flows;
}

void SubscriberPeer::RequestKeyFrame(const std::string &mid)
{
    std::vector<std::shared_ptr<Branch>> known;
    {
        std::lock_guard lock(sinkMutex);
        known = branches;
    }
    for (const auto &branch : known)
        if (branch->Mid() == mid)
            branch->RequestKeyFrame();
}

void SubscriberPeer::SetDecoding(const std::string &mid, bool decoded)
{
    {
        std::lock_guard lock(sinkMutex);
        const bool changed = decoded ? undecoded.erase(mid) > 0 : undecoded.insert(mid).second;
        if (!changed)
            return;
    }
    LOG(Logger::Debug, SubscriberCategory, "%s: %s the pictures of mid %s", GetName().c_str(),
        decoded ? "decoding" : "dropping", mid.c_str());
    if (!decoded) {
        CloseGates();
        return;
    }
    gate->Open(mid);
    RequestKeyFrame(mid);
}

bool SubscriberPeer::Decodes(const std::string &mid)
{
    std::lock_guard lock(sinkMutex);
    return !undecoded.count(mid);
}

void SubscriberPeer::Starve(const std::string &mid)
{
    std::lock_guard lock(sinkMutex);
    for (const auto &branch : branches)
        if (branch->Mid() == mid)
            branch->starved = true;
}

void SubscriberPeer::OnPadAdded(GstElement *webrtc, GstPad *pad, gpointer data)
{
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
        return;
    // The pipeline as webrtcbin knows it: the engine's thread may be stopping the peer meanwhile.
    GstRef<GstElement> pipeline(GST_ELEMENT(gst_object_get_parent(GST_OBJECT(webrtc))));
    const auto self = static_cast<std::weak_ptr<SubscriberPeer> *>(data)->lock();
    if (self && pipeline)
        self->Decode(GST_BIN(pipeline.get()), pad);
}

void SubscriberPeer::Decode(GstBin *pipeline, GstPad *pad)
{
    GstCaps *caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const GstStructure *structure = caps && gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
    const char *encoding = structure ? gst_structure_get_string(structure, "encoding-name") : nullptr;
    const std::string name = encoding ? encoding : "";
    if (caps)
        gst_caps_unref(caps);
    auto branch = std::make_shared<Branch>();
    branch->peer = std::static_pointer_cast<SubscriberPeer>(shared_from_this());
    branch->source.reset(GST_PAD(gst_object_ref(pad)));
    branch->video = name != "OPUS";
    if (!branch->video)
        branch->sound = std::make_unique<OpusFeedDecoder>();
    int threads = 1;
    if (branch->video) {
        std::lock_guard lock(sinkMutex);
        ++videoDecoders;
        if (name == "H264")
            threads = DecoderThreadsFor(videoDecoders);
    }
    std::string description = BranchFor(name, threads);
    if (description.empty()) {
        // Taken and dropped: an unlinked pad would end the transport of every stream with it.
        LOG(Logger::Warning, SubscriberCategory, "%s: nothing decodes %s: its packets are dropped", GetName().c_str(),
            name.c_str());
        description = "fakesink sync=false async=false";
    }
    GError *error = nullptr;
    GstElement *bin = gst_parse_bin_from_description(description.c_str(), TRUE, &error);
    if (!bin || error) {
        LOG(Logger::Error, SubscriberCategory, "%s: no decoder for %s: %s", GetName().c_str(), name.c_str(),
            error ? error->message : "");
        if (error)
            g_error_free(error);
        if (bin)
            gst_object_unref(bin);
        return;
    }
    if (GstElement *sink = gst_bin_get_by_name(GST_BIN(bin), "sink")) {
        if (branch->video)
            AcceptPlaneLayouts(sink);
        GstAppSinkCallbacks callbacks = {};
        callbacks.new_sample = [](GstAppSink *appsink, gpointer user) -> GstFlowReturn {
            auto &decoded = *static_cast<std::weak_ptr<Branch> *>(user);
            GstSample *sample = gst_app_sink_pull_sample(appsink);
            if (!sample)
                return GST_FLOW_OK;
            if (const auto branch = decoded.lock()) {
                if (const auto peer = branch->peer.lock()) {
                    if (branch->video) {
                        ++branch->decoded;
                        peer->DeliverFrame(branch->NameFromTransceiver(), sample);
                    } else {
                        peer->DecodeSound(*branch, sample);
                    }
                }
            }
            gst_sample_unref(sample);
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new std::weak_ptr<Branch>(branch),
                                   [](gpointer user) { delete static_cast<std::weak_ptr<Branch> *>(user); });
        // What the jitter buffer gave up on comes as a gap, made up from the next packet.
        if (branch->sound) {
            GstRef<GstPad> input(gst_element_get_static_pad(sink, "sink"));
            gst_pad_add_probe(
                input.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                [](GstPad *, GstPadProbeInfo *info, gpointer user) {
                    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
                    if (GST_EVENT_TYPE(event) != GST_EVENT_GAP)
                        return GST_PAD_PROBE_OK;
                    GstClockTime start = GST_CLOCK_TIME_NONE;
                    GstClockTime duration = GST_CLOCK_TIME_NONE;
                    gst_event_parse_gap(event, &start, &duration);
                    const auto branch = static_cast<std::weak_ptr<Branch> *>(user)->lock();
                    if (branch && !branch->starved && GST_CLOCK_TIME_IS_VALID(duration))
                        branch->sound->Lost(GST_CLOCK_TIME_IS_VALID(start) ? static_cast<int64_t>(start / 1000) : -1,
                                            static_cast<int64_t>(duration / 1000));
                    return GST_PAD_PROBE_OK;
                },
                new std::weak_ptr<Branch>(branch), [](gpointer user) { delete static_cast<std::weak_ptr<Branch> *>(user); });
        }
        gst_object_unref(sink);
    }
    // The gate sits before the decoder: for sound, the branch's own at its sink.
    GstElement *decoder = gst_bin_get_by_name(GST_BIN(bin), "decoder");
    if (!decoder && branch->sound)
        decoder = gst_bin_get_by_name(GST_BIN(bin), "sink");
    if (decoder) {
        GstRef<GstPad> decoderInput(gst_element_get_static_pad(decoder, "sink"));
        gst_pad_add_probe(
            decoderInput.get(), static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
            [](GstPad *, GstPadProbeInfo *info, gpointer user) {
                const auto branch = static_cast<std::weak_ptr<Branch> *>(user)->lock();
                return branch ? branch->Pass(info) : GST_PAD_PROBE_OK;
            },
            new std::weak_ptr<Branch>(branch), [](gpointer user) { delete static_cast<std::weak_ptr<Branch> *>(user); });
        gst_object_unref(decoder);
    }
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad *, GstPadProbeInfo *info, gpointer user) {
            if (const auto branch = static_cast<std::weak_ptr<Branch> *>(user)->lock()) {
                ++branch->packets;
                if (GST_BUFFER_FLAG_IS_SET(GST_PAD_PROBE_INFO_BUFFER(info), GST_RTP_BUFFER_FLAG_RETRANSMISSION))
                    ++branch->retransmitted;
            }
            return GST_PAD_PROBE_OK;
        },
        new std::weak_ptr<Branch>(branch), [](gpointer user) { delete static_cast<std::weak_ptr<Branch> *>(user); });
    if (branch->video)
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_UPSTREAM, AskForPictureLossIndication, nullptr, nullptr);
    // Sound asks for no retransmission: its packets carry an in-band copy of the one before, which
    // makes up a single loss, and what a request brings back comes too late for the speaker more often
    // than not. Without it the jitter buffer's timer wakes only for a gap, not for every packet.
    // webrtcbin gives each jitter buffer of the bundle the first transceiver's choice, so it is taken
    // back here, per stream.
    if (!branch->video)
        if (const auto jitterBuffer = JitterBufferBehind(pad))
            g_object_set(jitterBuffer.get(), "do-retransmission", FALSE, nullptr);
    gst_bin_add(pipeline, bin);
    gst_element_sync_state_with_parent(bin);
    branch->input.reset(gst_element_get_static_pad(bin, "sink"));
    if (gst_pad_link(pad, branch->input.get()) != GST_PAD_LINK_OK)
        LOG(Logger::Error, SubscriberCategory, "%s: the %s of mid %s cannot be decoded", GetName().c_str(), name.c_str(),
            branch->Mid().c_str());
    const std::string mid = branch->NameFromTransceiver();
    if (branch->video)
        LOG(Logger::Debug, SubscriberCategory, "%s: receiving %s, decoder threads: %d", GetName().c_str(),
            name.c_str(), threads);
    else
        LOG(Logger::Debug, SubscriberCategory, "%s: receiving %s", GetName().c_str(), name.c_str());
    // The stream is named from the server's description at once: its sinks were set before its
    // packets came, and nothing else would name it.
    if (mid.empty())
        PostToSelf([unnamed = std::weak_ptr<Branch>(branch)](WebRtcPeer &self) {
            if (const auto branch = unnamed.lock())
                branch->NameFromDescription(static_cast<SubscriberPeer &>(self).WebRtc());
        });
    std::lock_guard lock(sinkMutex);
    // A pad that webrtcbin took away leaves its branch behind; one of the same pad replaces it.
    std::erase_if(branches, [pad](const auto &known) { return known->source.get() == pad; });
    branches.push_back(std::move(branch));
}

void SubscriberPeer::DeliverFrame(const std::string &mid, GstSample *sample)
{
    FrameSink sink;
    {
        std::lock_guard lock(sinkMutex);
        if (const auto it = sinks.find(mid); it != sinks.end())
            sink = it->second.frames;
    }
    if (!sink)
        return;
    if (auto frame = FrameOfSample(sample))
        sink(frame);
}

void SubscriberPeer::DecodeSound(Branch &branch, GstSample *sample)
{
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    if (!buffer || !branch.sound)
        return;
    const int64_t timestampUs = GST_BUFFER_PTS_IS_VALID(buffer) ? static_cast<int64_t>(GST_BUFFER_PTS(buffer) / 1000) : 0;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    // An empty buffer stands for a lost packet, as a gap does.
    if (map.size == 0 && GST_BUFFER_DURATION_IS_VALID(buffer))
        branch.sound->Lost(GST_BUFFER_PTS_IS_VALID(buffer) ? timestampUs : -1,
                           static_cast<int64_t>(GST_BUFFER_DURATION(buffer) / 1000));
    const SoundSink &sink = SoundSinkOf(branch);
    branch.sound->Decode(map.data, map.size, timestampUs, [&](const AudioBlock &block) {
        ++branch.decoded;
        DeliverSound(sink, block);
    });
    gst_buffer_unmap(buffer, &map);
}

const SubscriberPeer::SoundSink &SubscriberPeer::SoundSinkOf(Branch &branch)
{
    // A stream not named yet is looked up again with each packet, until it is.
    if (branch.soundSinkKnown && branch.soundSinksSeen == sinksChanged.load())
        return branch.soundSink;
    const std::string mid = branch.NameFromTransceiver();
    std::lock_guard lock(sinkMutex);
    const auto it = sinks.find(mid);
    branch.soundSink = it != sinks.end() ? it->second.sound : SoundSink();
    branch.soundSinksSeen = sinksChanged.load();
    branch.soundSinkKnown = !mid.empty();
    return branch.soundSink;
}

void SubscriberPeer::DeliverSound(const SoundSink &sink, const AudioBlock &block)
{
    if (!sink)
        return;
    // The highest and the lowest sample apart, which the compiler takes many at a time.
    int16_t highest = 0;
    int16_t lowest = 0;
    for (const int16_t sample : block.samples) {
        highest = std::max(highest, sample);
        lowest = std::min(lowest, sample);
    }
    const int peak = std::max(static_cast<int>(highest), -static_cast<int>(lowest));
    sink(block, static_cast<float>(peak) / 32768.0f);
}

} // namespace Corvanta::Janus
