/*
 * Captures a camera through a GStreamer pipeline and keeps the latest picture for a reader that
 * waits for it. Open settles the delivered format, Start builds a new pipeline and Stop tears it
 * down. GStreamer's threads come in through OnSample and OnBusMessage, which hand pictures to
 * Deliver and errors to Fail; both change the shared state under the mutex and wake Next. The
 * first failure stands until the next Start, and Next returns null while it does.
 */
#include "Streams/MachineCameraCapture.h"

#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/Logger.h"
#include "Corvanta/StreamUtils.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Devices/CameraModes.h"
#include "Janus/GstFrames.h"

#include <gst/app/gstappsink.h>

#include <tuple>
#include <utility>

namespace Corvanta::Stream {
namespace {

constexpr auto CameraCategory = "Camera";
constexpr auto FirstPictureTimeout = std::chrono::seconds(10);
constexpr auto LaterPictureTimeout = std::chrono::seconds(5);

// Rounds a positive size down to an even one, 1081 to 1080, because I420 stores its colour planes
// at half the width and height.
int Even(int value)
{
    return value - value % 2;
}

// The pictures come at the asked size and rate; what was left at 0 stays as the mode gives it.
Devices::CameraFormat DeliveredFormat(const Devices::CameraFormat &asked, const Devices::CameraFormat &mode)
{
    Devices::CameraFormat delivered = mode;
    // The size is taken over only as a pair: asked for 1280x0 at 30, a 1920x1080 mode keeps its
    // size and only the rate changes.
    if (asked.width > 0 && asked.height > 0) {
        delivered.width = asked.width;
        delivered.height = asked.height;
    }
    if (asked.frameRate > 0)
        delivered.frameRate = asked.frameRate;
    delivered.width = Even(delivered.width);
    delivered.height = Even(delivered.height);
    return delivered;
}

GstElement *Make(const char *factory)
{
    return gst_element_factory_make(factory, nullptr);
}

GstFlowReturn OnSample(GstAppSink *sink, gpointer capture)
{
    // The pull hands over a reference, which is dropped once Deliver has returned. It gives null
    // when the sink has stopped or reached its end, and then there is nothing to deliver.
    if (GstSample *sample = gst_app_sink_pull_sample(sink)) {
        static_cast<MachineCameraCapture *>(capture)->Deliver(Janus::CopyOfSample(sample));
        gst_sample_unref(sample);
    }
    return GST_FLOW_OK;
}

// Runs on whichever thread posts the message, so an error reaches a waiting Next without a main
// loop to watch the bus.
GstBusSyncReply OnBusMessage(GstBus *, GstMessage *message, gpointer capture)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        static_cast<MachineCameraCapture *>(capture)->Fail(error ? error->message : "the camera reported an error");
        if (error)
            g_error_free(error);
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        static_cast<MachineCameraCapture *>(capture)->Fail("the camera stopped sending pictures");
    }
    return GST_BUS_DROP;
}

} // namespace

std::unique_ptr<MachineCameraCapture> MachineCameraCapture::Open(const std::string &cameraName,
                                                                  const Devices::CameraFormat &format,
                                                                  VideoFrameCallback frames)
{
    // The device is only asked for its mode here; it is opened when the capture starts.
    const Devices::CameraSource source = Devices::MakeCameraSource(cameraName, format);
    if (!source.element)
        return nullptr;
    // This element served only to learn the mode. Sinking its floating reference and dropping it
    // lets go of it.
    gst_object_unref(gst_object_ref_sink(source.element));
    const Devices::CameraMode mode = Devices::ReadCameraMode(source.mode);
    gst_caps_unref(source.mode);
    return std::unique_ptr<MachineCameraCapture>(
        new MachineCameraCapture(cameraName, format, DeliveredFormat(format, mode.format), std::move(frames)));
}

MachineCameraCapture::MachineCameraCapture(std::string cameraName, const Devices::CameraFormat &asked,
                                           const Devices::CameraFormat &format, VideoFrameCallback frames)
    : cameraName(std::move(cameraName)), asked(asked), format(format), frames(std::move(frames))
{
}

// The sink and the bus hold a bare pointer to this object, so the pipeline has to be down before
// the members go.
MachineCameraCapture::~MachineCameraCapture()
{
    Stop();
}

GstElement *MachineCameraCapture::MakePipeline(std::string &reason)
{
    // The camera is looked up again at each start, since it may have been unplugged after Open.
    // The original request is used, so zero fields still leave the choice to the mode, while the
    // output keeps the format settled in Open.
    const Devices::CameraSource source = Devices::MakeCameraSource(cameraName, asked);
    if (!source.element) {
        reason = "the camera is no longer there";
        return nullptr;
    }
    const bool jpeg = Devices::ReadCameraMode(source.mode).jpeg;
    GstElement *pipeline = gst_pipeline_new(nullptr);
    GstElement *mode = Make("capsfilter");
    GstElement *decoder = jpeg ? Make("jpegdec") : nullptr;
    GstElement *rate = Make("videorate");
    GstElement *convert = Make("videoconvert");
    GstElement *scale = Make("videoscale");
    GstElement *output = Make("capsfilter");
    GstElement *sink = Make("appsink");
    gst_bin_add(GST_BIN(pipeline), source.element);
    bool made = mode && rate && convert && scale && output && sink && (decoder || !jpeg);
    // Whatever could be made goes into the pipeline even when another element is missing, so that
    // the single unref of the pipeline on failure frees them all.
    for (GstElement *element : {mode, decoder, rate, convert, scale, output, sink})
        if (element)
            gst_bin_add(GST_BIN(pipeline), element);
    if (made) {
        g_object_set(mode, "caps", source.mode, nullptr);
        int numerator = 0, denominator = 1;
        // Caps carry the rate as a fraction: 25.0 becomes 25/1 and 12.5 becomes 25/2.
        gst_util_double_to_fraction(format.frameRate, &numerator, &denominator);
        // Square pixels are fixed along with the size; otherwise videoscale could meet the size by
        // changing the pixel aspect ratio.
        GstCaps *pictures = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "I420", "width", G_TYPE_INT,
                                                format.width, "height", G_TYPE_INT, format.height, "framerate",
                                                GST_TYPE_FRACTION, numerator, denominator, "pixel-aspect-ratio",
                                                GST_TYPE_FRACTION, 1, 1, nullptr);
        g_object_set(output, "caps", pictures, nullptr);
        gst_caps_unref(pictures);
        // Slower than asked is left as it comes: pictures are only ever dropped to keep the rate.
        g_object_set(rate, "drop-only", TRUE, nullptr);
        // Pictures are handed over as they arrive, not at their clock time, and a full queue of
        // one drops its oldest, so a slow reader does not hold up the camera.
        g_object_set(sink, "sync", FALSE, "max-buffers", 1u, "drop", TRUE, nullptr);
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = OnSample;
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
        // The rate is reduced before conversion and scaling, so a dropped picture costs neither.
        made = decoder ? gst_element_link_many(source.element, mode, decoder, rate, convert, scale, output, sink, nullptr)
                       : gst_element_link_many(source.element, mode, rate, convert, scale, output, sink, nullptr);
    }
    // The filter holds its own reference to the caps, so this one is released whether or not the
    // pipeline was made.
    gst_caps_unref(source.mode);
    if (!made) {
        reason = jpeg && !decoder ? "the camera sends JPEG pictures, and no JPEG decoder is installed"
                                  : "the camera's pictures cannot be converted";
        gst_object_unref(pipeline);
        return nullptr;
    }
    GstBus *bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, OnBusMessage, this, nullptr);
    gst_object_unref(bus);
    return pipeline;
}

bool MachineCameraCapture::Start()
{
    // Ends an earlier run first, so that two pipelines of this object do not compete for the
    // device.
    Stop();
    std::string reason;
    GstElement *made = MakePipeline(reason);
    {
        // The state is reset before the pipeline plays: pictures and errors can arrive as soon as
        // it does, and Deliver discards pictures while running is false.
        std::lock_guard lock(mutex);
        failure = reason;
        fresh = false;
        waitingForFirst = true;
        running = made != nullptr;
        pipeline = made;
    }
    if (!made) {
        LOG(Logger::Warning, CameraCategory, "%s cannot be captured: %s", cameraName.c_str(), reason.c_str());
        return false;
    }
    // A camera that is still opening passes this check; if it fails later, the error comes over
    // the bus.
    if (gst_element_set_state(made, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // If the bus has already given a reason, Fail keeps that one. Stop leaves the failure in
        // place for GetFailure.
        Fail("the camera could not be opened");
        Stop();
        return false;
    }
    LOG(Logger::Info, CameraCategory, "Capturing %s at %dx%d, %.2f pictures a second", cameraName.c_str(),
        format.width, format.height, format.frameRate);
    return true;
}

void MachineCameraCapture::Stop()
{
    GstElement *stopped = nullptr;
    {
        std::lock_guard lock(mutex);
        running = false;
        // Taken out under the lock, so only one of several callers tears the pipeline down. The
        // state change itself must run without the mutex: it waits for the streaming thread, which
        // may be waiting for the mutex in Deliver. For the same reason the frame callback must not
        // call Stop.
        stopped = std::exchange(pipeline, nullptr);
    }
    // Wakes a waiting Next, which sees running at false and returns null.
    arrived.notify_all();
    if (!stopped)
        return;
    // Returns once the streaming thread has let go: no picture is delivered after it.
    gst_element_set_state(stopped, GST_STATE_NULL);
    GstBus *bus = gst_element_get_bus(stopped);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(stopped);
}

std::shared_ptr<VideoFrameBuffer> MachineCameraCapture::Next()
{
    std::unique_lock lock(mutex);
    const auto timeout = waitingForFirst ? FirstPictureTimeout : LaterPictureTimeout;
    // The result is the condition's own value, so it is false only when the time ran out with no
    // picture, stop or failure.
    const bool woken = arrived.wait_for(lock, timeout, [this] { return fresh || !running || !failure.empty(); });
    if (!running || !failure.empty())
        return nullptr;
    if (!woken) {
        // Running out of time is as final as an error: pictures that come later do not clear it,
        // and the pipeline stays up until Stop.
        failure = "the camera sent no picture for " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()) + " s";
        LOG(Logger::Error, CameraCategory, "%s: %s", cameraName.c_str(), failure.c_str());
        return nullptr;
    }
    // Each picture is returned at most once. If pictures 7, 8 and 9 arrive between two calls, the
    // reader gets 9 and the others are skipped.
    fresh = false;
    return latest;
}

std::string MachineCameraCapture::GetFailure() const
{
    std::lock_guard lock(mutex);
    return failure;
}

void MachineCameraCapture::Deliver(std::shared_ptr<VideoFrameBuffer> frame)
{
    if (!frame)
        return;
    {
        std::lock_guard lock(mutex);
        if (!running)
            return;
        // Numbered before it is shared, so that both Next and the callback see the number.
        frame->SetFrameNumber(++pictures);
        latest = frame;
        fresh = true;
        waitingForFirst = false;
    }
    arrived.notify_all();
    // Called without the mutex, so a slow callback does not block Next or GetFailure, though it
    // does hold up the streaming thread.
    if (frames)
        frames(frame);
}

void MachineCameraCapture::Fail(const std::string &reason)
{
    {
        std::lock_guard lock(mutex);
        // The first reason wins, as later errors are often only its consequences. The pipeline is
        // left for Stop to end, because a GStreamer thread cannot wait for itself to finish.
        if (!failure.empty())
            return;
        failure = reason;
    }
    LOG(Logger::Error, CameraCategory, "%s failed: %s", cameraName.c_str(), reason.c_str());
    arrived.notify_all();
}

Devices::CameraFormat CameraFormatOf(const DeviceStreamParameters &parameters)
{
    // Index 0 is a valid camera; only a negative index means that the media block names none.
    if (parameters.videoDevice >= 0) {
        Devices::CameraFormat format;
        // The media block gives only a height, so the width comes from the look-up. Without a
        // height the size keeps the format's defaults.
        if (const int32_t height = static_cast<int32_t>(parameters.media.resolution); height > 0)
            std::tie(format.width, format.height) = StreamUtils::GetDefaultDimensionsForResolution(height);
        format.frameRate = parameters.media.frameRate;
        return format;
    }
    return {parameters.width, parameters.height, double(parameters.frameRate)};
}

} // namespace Corvanta::Stream
