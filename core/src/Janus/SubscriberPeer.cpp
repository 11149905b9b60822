#include "Janus/SubscriberPeer.h"

#include "Corvanta/Logger.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Janus/GstFrames.h"

#include <gst/app/gstappsink.h>
#include <gst/audio/audio.h>
#include <gst/webrtc/webrtc.h>

#include <algorithm>
#include <cstdlib>

namespace Corvanta::Janus {
namespace {

constexpr auto SubscriberCategory = "Janus";

// A decoder needs every packet, so only the decoded pictures may be dropped: of those, the newest wins.
constexpr auto PictureTail = " ! queue leaky=downstream max-size-buffers=2 max-size-bytes=0 max-size-time=0 ! "
                             "videoconvert ! video/x-raw,format=I420 ! appsink name=sink sync=false max-buffers=2 "
                             "drop=true";

std::string BranchFor(const std::string &encoding)
{
    if (encoding == "VP8")
        return std::string("queue ! rtpvp8depay ! vp8dec") + PictureTail;
    if (encoding == "H264")
        return std::string("queue ! rtph264depay ! h264parse ! avdec_h264") + PictureTail;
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
    const std::string branch = BranchFor(name);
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
                               new SinkData{std::static_pointer_cast<SubscriberPeer>(shared_from_this()), mid, name != "OPUS"},
                               [](gpointer user) { delete static_cast<SinkData *>(user); });
    gst_object_unref(sink);
    gst_bin_add(pipeline, bin);
    gst_element_sync_state_with_parent(bin);
    GstPad *input = gst_element_get_static_pad(bin, "sink");
    if (gst_pad_link(pad, input) != GST_PAD_LINK_OK)
        LOG(Logger::Error, SubscriberCategory, "%s: the %s of mid %s cannot be decoded", GetName().c_str(), name.c_str(),
            mid.c_str());
    gst_object_unref(input);
    LOG(Logger::Debug, SubscriberCategory, "%s: receiving %s on mid %s", GetName().c_str(), name.c_str(), mid.c_str());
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
