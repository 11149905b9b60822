#include "Janus/SubscriberPeer.h"

#include "Corvanta/Logger.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Janus/GstFrames.h"

#include <gst/app/gstappsink.h>
#include <gst/audio/audio.h>
#include <gst/video/video.h>
#include <gst/webrtc/webrtc.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace Corvanta::Janus {
namespace {

constexpr auto SubscriberCategory = "Janus";

// A decoder needs every packet, so only the decoded pictures may be dropped: of those, the newest wins.
constexpr auto PictureTail = " ! queue leaky=downstream max-size-buffers=2 max-size-bytes=0 max-size-time=0 ! "
                             "videoconvert ! video/x-raw,format=I420 ! appsink name=sink sync=false max-buffers=2 "
                             "drop=true";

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

// H.264 is decoded in slices, never a picture ahead: frame threads would hold each picture back.
std::string BranchFor(const std::string &encoding, int threads)
{
    const std::string count = std::to_string(threads);
    if (encoding == "VP8")
        return "queue ! rtpvp8depay ! vp8dec name=decoder threads=" + count + PictureTail;
    if (encoding == "H264")
        return "queue ! rtph264depay ! h264parse ! avdec_h264 name=decoder thread-type=slice max-threads=" + count +
               PictureTail;
    if (encoding == "OPUS")
        return "queue ! rtpopusdepay ! opusdec ! audioconvert ! audio/x-raw,format=S16LE,layout=interleaved ! "
               "appsink name=sink sync=false";
    return {};
}

struct SinkData {
    std::weak_ptr<SubscriberPeer> peer;
    std::string mid;
    bool video = true;
};

std::string MidOf(GstPad *pad)
{
    GstWebRTCRTPTransceiver *transceiver = nullptr;
    g_object_get(pad, "transceiver", &transceiver, nullptr);
    if (!transceiver)
        return {};
    gchar *mid = nullptr;
    g_object_get(transceiver, "mid", &mid, nullptr);
    std::string text = mid ? mid : "";
    g_free(mid);
    gst_object_unref(transceiver);
    return text;
}

} // namespace

// What the decoder of a video mid is let have. The probe on the decoder's input reads it on the
// streaming thread; the engine's thread opens and closes it.
struct SubscriberPeer::Gate {
    ~Gate()
    {
        if (decoderInput)
            gst_object_unref(decoderInput);
    }
    std::atomic<bool> open{true};
    std::atomic<int64_t> arrived{0};
    // Streaming thread only: pictures are dropped until the next key picture.
    bool waitingForKey = false;
    int64_t sinceRequest = 0;
    std::mutex padMutex;
    GstPad *decoderInput = nullptr;

    // Asks the sender for a key picture: the upstream request becomes a PLI of the session.
    void RequestKeyPicture()
    {
        GstPad *pad = nullptr;
        {
            std::lock_guard lock(padMutex);
            if (decoderInput)
                pad = GST_PAD(gst_object_ref(decoderInput));
        }
        if (!pad)
            return;
        gst_pad_push_event(pad, gst_video_event_new_upstream_force_key_unit(GST_CLOCK_TIME_NONE, TRUE, 0));
        gst_object_unref(pad);
    }

    // Whether the picture goes on to the decoder.
    bool Passes(GstBuffer *buffer)
    {
        // About half a second of pictures at 30 a second before a lost request is sent again.
        constexpr int64_t RequestAgainAfter = 15;
        ++arrived;
        if (!open) {
            waitingForKey = true;
            sinceRequest = 0;
            return false;
        }
        if (!waitingForKey)
            return true;
        if (GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT)) {
            if (++sinceRequest % RequestAgainAfter == 0)
                RequestKeyPicture();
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
        // What follows the first picture let through is decodable too; still count it.
        for (guint next = dropped + 1; next < length; ++next)
            ++arrived;
        if (dropped == length)
            return GST_PAD_PROBE_DROP;
        if (dropped > 0) {
            list = gst_buffer_list_make_writable(list);
            gst_buffer_list_remove(list, 0, dropped);
            GST_PAD_PROBE_INFO_DATA(info) = list;
        }
        return GST_PAD_PROBE_OK;
    }
};

std::shared_ptr<SubscriberPeer> SubscriberPeer::Create(const std::string &name, Post post, Events events)
{
    std::shared_ptr<SubscriberPeer> peer(new SubscriberPeer(name, std::move(post), std::move(events)));
    // A low jitter-buffer latency: the server is near, and late pictures are worth less than lost ones.
    if (!peer->Start("webrtcbin name=webrtc bundle-policy=max-bundle latency=40"))
        return nullptr;
    g_signal_connect_data(
        peer->WebRtc(), "pad-added", G_CALLBACK(OnPadAdded), new std::weak_ptr<SubscriberPeer>(peer),
        [](gpointer data, GClosure *) { delete static_cast<std::weak_ptr<SubscriberPeer> *>(data); }, GConnectFlags(0));
    return peer;
}

SubscriberPeer::~SubscriberPeer()
{
    Stop();
}

void SubscriberPeer::SetSinks(const std::string &mid, FrameSink frames, SoundSink sound)
{
    std::lock_guard lock(sinkMutex);
    sinks[mid] = {std::move(frames), std::move(sound)};
}

void SubscriberPeer::ClearSinks(const std::string &mid)
{
    std::lock_guard lock(sinkMutex);
    sinks.erase(mid);
}

std::shared_ptr<SubscriberPeer::Gate> SubscriberPeer::GateOf(const std::string &mid)
{
    std::lock_guard lock(gateMutex);
    auto &gate = gates[mid];
    if (!gate)
        gate = std::make_shared<Gate>();
    return gate;
}

void SubscriberPeer::SetDecoding(const std::string &mid, bool decoded)
{
    const auto gate = GateOf(mid);
    if (gate->open.exchange(decoded) == decoded)
        return;
    LOG(Logger::Debug, SubscriberCategory, "%s: %s the pictures of mid %s", GetName().c_str(),
        decoded ? "decoding" : "dropping", mid.c_str());
    if (decoded)
        gate->RequestKeyPicture();
}

int64_t SubscriberPeer::GetPicturesArrived(const std::string &mid) const
{
    std::lock_guard lock(gateMutex);
    const auto it = gates.find(mid);
    return it == gates.end() ? 0 : it->second->arrived.load();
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
    const std::string mid = MidOf(pad);
    const bool video = name != "OPUS";
    int threads = 1;
    if (video) {
        std::lock_guard lock(gateMutex);
        threads = DecoderThreadsFor(++videoDecoders);
    }
    const std::string branch = BranchFor(name, threads);
    if (branch.empty() || mid.empty()) {
        LOG(Logger::Warning, SubscriberCategory, "%s: nothing decodes %s (mid %s)", GetName().c_str(), name.c_str(),
            mid.c_str());
        return;
    }
    GError *error = nullptr;
    GstElement *bin = gst_parse_bin_from_description(branch.c_str(), TRUE, &error);
    if (!bin || error) {
        LOG(Logger::Error, SubscriberCategory, "%s: no decoder for %s: %s", GetName().c_str(), name.c_str(),
            error ? error->message : "");
        if (error)
            g_error_free(error);
        if (bin)
            gst_object_unref(bin);
        return;
    }
    GstElement *sink = gst_bin_get_by_name(GST_BIN(bin), "sink");
    GstAppSinkCallbacks callbacks = {};
    callbacks.new_sample = [](GstAppSink *appsink, gpointer user) -> GstFlowReturn {
        const auto *data = static_cast<SinkData *>(user);
        GstSample *sample = gst_app_sink_pull_sample(appsink);
        if (!sample)
            return GST_FLOW_OK;
        if (const auto peer = data->peer.lock()) {
            if (data->video)
                peer->DeliverFrame(data->mid, sample);
            else
                peer->DeliverSound(data->mid, sample);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks,
                               new SinkData{std::static_pointer_cast<SubscriberPeer>(shared_from_this()), mid, video},
                               [](gpointer user) { delete static_cast<SinkData *>(user); });
    gst_object_unref(sink);
    if (GstElement *decoder = video ? gst_bin_get_by_name(GST_BIN(bin), "decoder") : nullptr) {
        auto gate = GateOf(mid);
        GstPad *input = gst_element_get_static_pad(decoder, "sink");
        {
            std::lock_guard lock(gate->padMutex);
            if (gate->decoderInput)
                gst_object_unref(gate->decoderInput);
            gate->decoderInput = GST_PAD(gst_object_ref(input));
        }
        // A decoder made afresh starts at a key picture, as one whose gate opens again does.
        gate->waitingForKey = true;
        gst_pad_add_probe(
            input, static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
            [](GstPad *, GstPadProbeInfo *info, gpointer user) {
                return (*static_cast<std::shared_ptr<Gate> *>(user))->Pass(info);
            },
            new std::shared_ptr<Gate>(gate), [](gpointer user) { delete static_cast<std::shared_ptr<Gate> *>(user); });
        gst_object_unref(input);
        gst_object_unref(decoder);
    }
    gst_bin_add(pipeline, bin);
    gst_element_sync_state_with_parent(bin);
    GstPad *input = gst_element_get_static_pad(bin, "sink");
    if (gst_pad_link(pad, input) != GST_PAD_LINK_OK)
        LOG(Logger::Error, SubscriberCategory, "%s: the %s of mid %s cannot be decoded", GetName().c_str(), name.c_str(),
            mid.c_str());
    gst_object_unref(input);
    if (video)
        LOG(Logger::Debug, SubscriberCategory, "%s: receiving %s on mid %s, decoder threads: %d", GetName().c_str(),
            name.c_str(), mid.c_str(), threads);
    else
        LOG(Logger::Debug, SubscriberCategory, "%s: receiving %s on mid %s", GetName().c_str(), name.c_str(),
            mid.c_str());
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

void SubscriberPeer::DeliverSound(const std::string &mid, GstSample *sample)
{
    SoundSink sink;
    {
        std::lock_guard lock(sinkMutex);
        if (const auto it = sinks.find(mid); it != sinks.end())
            sink = it->second.sound;
    }
    GstAudioInfo info;
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    if (!sink || !buffer || !gst_audio_info_from_caps(&info, gst_sample_get_caps(sample)) ||
        GST_AUDIO_INFO_FORMAT(&info) != GST_AUDIO_FORMAT_S16LE || GST_AUDIO_INFO_CHANNELS(&info) < 1)
        return;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    const auto *samples = reinterpret_cast<const int16_t *>(map.data);
    AudioBlock block;
    block.channels = GST_AUDIO_INFO_CHANNELS(&info);
    block.sampleRate = GST_AUDIO_INFO_RATE(&info);
    // Whole frames only: a buffer that ends inside one would shift every channel after it.
    const size_t frames = map.size / sizeof(int16_t) / static_cast<size_t>(block.channels);
    block.samples.assign(samples, samples + frames * static_cast<size_t>(block.channels));
    gst_buffer_unmap(buffer, &map);
    int peak = 0;
    for (const int16_t sample : block.samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    block.timestampUs = GST_BUFFER_PTS_IS_VALID(buffer) ? static_cast<int64_t>(GST_BUFFER_PTS(buffer) / 1000) : 0;
    sink(block, static_cast<float>(peak) / 32768.0f);
}

} // namespace Corvanta::Janus
