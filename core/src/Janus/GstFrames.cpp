/*
 * Pictures cross between the core and GStreamer here, by sharing memory where the layout allows
 * it. On the way out, caps and buffer take their format from the same mapping, and the buffer
 * holds a reference to the frame whose planes it exposes. On the way in, a sample must pass one
 * check of format and size; its planes are then either wrapped, with the mapping kept alive by the
 * frame, or copied and unmapped at once. The probe on the appsink affects only allocation queries
 * that arrive after it is installed.
 */
#include "Janus/GstFrames.h"

#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/VideoUtils.h"

#include <gst/video/video.h>

namespace Corvanta::Janus {
namespace {

// The largest picture a received stream may carry (8K); a decoder that reports more is not followed.
constexpr int64_t MaxReceivedPixels = int64_t(7680) * 4320;

// The 10-bit formats are the little-endian ones with two bytes a sample, and RGB8 is handed on
// with four bytes a pixel. A value outside the list gives UNKNOWN, which the callers turn into
// null.
GstVideoFormat FormatOf(PixelFormat format)
{
    switch (format) {
    case PixelFormat::RGB8:
        return GST_VIDEO_FORMAT_RGBA;
    case PixelFormat::YUV420P8:
        return GST_VIDEO_FORMAT_I420;
    case PixelFormat::YUV422P8:
        return GST_VIDEO_FORMAT_Y42B;
    case PixelFormat::YUV444P8:
        return GST_VIDEO_FORMAT_Y444;
    case PixelFormat::YUV420P10:
        return GST_VIDEO_FORMAT_I420_10LE;
    case PixelFormat::YUV422P10:
        return GST_VIDEO_FORMAT_I422_10LE;
    case PixelFormat::YUV444P10:
        return GST_VIDEO_FORMAT_Y444_10LE;
    }
    return GST_VIDEO_FORMAT_UNKNOWN;
}

// Where the frame's planes lie: from the first plane's start, with each plane's offset and stride in bytes.
struct PlaneLayout {
    const uint8_t *base = nullptr;
    // Counts from `base` to the end of the last plane, gaps between planes included, because the
    // whole stretch is wrapped as one memory.
    gsize size = 0;
    int planes = 0;
    gsize offsets[GST_VIDEO_MAX_PLANES] = {};
    gint strides[GST_VIDEO_MAX_PLANES] = {};
};

template<typename Planar>
bool LayoutOfPlanes(const Planar &frame, PlaneLayout &layout)
{
    // Seen as bytes whatever the sample type, so that the differences below are byte offsets.
    const auto *y = reinterpret_cast<const uint8_t *>(frame.GetDataY());
    const auto *u = reinterpret_cast<const uint8_t *>(frame.GetDataU());
    const auto *v = reinterpret_cast<const uint8_t *>(frame.GetDataV());
    // The three planes share one allocation in this order; anything else is not wrapped.
    if (!y || u < y || v < u)
        return false;
    // The frame counts its strides in samples and GStreamer in bytes: 1920 samples of two bytes
    // make a stride of 3840.
    const int bytes = frame.GetBytesPerSample();
    layout.base = y;
    layout.planes = 3;
    layout.offsets[1] = static_cast<gsize>(u - y);
    layout.offsets[2] = static_cast<gsize>(v - y);
    layout.strides[0] = frame.GetStrideY() * bytes;
    layout.strides[1] = frame.GetStrideU() * bytes;
    layout.strides[2] = frame.GetStrideV() * bytes;
    // V lies last, so its end is the end of the picture. For packed 8-bit 4:2:0 at 640x480, U
    // starts at 307200, V at 384000, and the size is 384000 + 320 * 240 = 460800.
    layout.size = layout.offsets[2] + static_cast<gsize>(layout.strides[2]) * static_cast<gsize>(frame.GetChromaHeight());
    return true;
}

// Fills the layout with addresses inside the frame and takes no reference, so it holds only while
// the frame lives.
bool LayoutOf(const VideoFrameBuffer &frame, PlaneLayout &layout)
{
    if (const auto *rgb = dynamic_cast<const RGBFrameBuffer *>(&frame)) {
        layout.base = rgb->GetData();
        layout.planes = 1;
        // Used as bytes without scaling, unlike the planar strides. The single plane's offset
        // stays 0.
        layout.strides[0] = rgb->GetStride();
        layout.size = static_cast<gsize>(rgb->GetStride()) * static_cast<gsize>(rgb->GetHeight());
        return layout.base != nullptr;
    }
    if (const auto *yuv8 = dynamic_cast<const YUV8FrameBuffer *>(&frame))
        return LayoutOfPlanes(*yuv8, layout);
    if (const auto *yuv16 = dynamic_cast<const YUV16FrameBuffer *>(&frame))
        return LayoutOfPlanes(*yuv16, layout);
    return false;
}

} // namespace

// The caller owns the returned caps and has to unref them.
GstCaps *CapsOfFrame(const VideoFrameBuffer &frame)
{
    const GstVideoFormat format = FormatOf(frame.GetPixelFormat());
    if (format == GST_VIDEO_FORMAT_UNKNOWN || frame.GetWidth() < 1 || frame.GetHeight() < 1)
        return nullptr;
    // A variable rate: the source decides when a picture comes.
    return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, gst_video_format_to_string(format), "width",
                               G_TYPE_INT, frame.GetWidth(), "height", G_TYPE_INT, frame.GetHeight(), "framerate",
                               GST_TYPE_FRACTION, 0, 1, nullptr);
}

// The frame must not be null. The caller owns the returned buffer.
GstBuffer *BufferOfFrame(const std::shared_ptr<const VideoFrameBuffer> &frame)
{
    PlaneLayout layout;
    const GstVideoFormat format = FormatOf(frame->GetPixelFormat());
    if (format == GST_VIDEO_FORMAT_UNKNOWN || !LayoutOf(*frame, layout))
        return nullptr;
    using Holder = std::shared_ptr<const VideoFrameBuffer>;
    // The holder is a copy of the shared pointer on the heap, deleted when GStreamer frees the
    // memory, on whichever thread that happens. The read-only flag is what makes the const_cast
    // tenable: an element that wants to write has to make its own copy.
    GstBuffer *buffer = gst_buffer_new_wrapped_full(
        GST_MEMORY_FLAG_READONLY, const_cast<uint8_t *>(layout.base), layout.size, 0, layout.size, new Holder(frame),
        [](gpointer holder) { delete static_cast<Holder *>(holder); });
    // Without this meta a reader would work out the offsets and strides from the caps alone, and
    // would misread a frame whose rows are padded.
    gst_buffer_add_video_meta_full(buffer, GST_VIDEO_FRAME_FLAG_NONE, format, static_cast<guint>(frame->GetWidth()),
                                   static_cast<guint>(frame->GetHeight()), static_cast<guint>(layout.planes),
                                   layout.offsets, layout.strides);
    return buffer;
}

namespace {

// The video info of a decoded I420 sample of a size a received stream may have; false for anything else.
bool I420InfoOf(GstSample *sample, GstVideoInfo &info)
{
    GstCaps *caps = gst_sample_get_caps(sample);
    // The order matters: `info` is filled in before its format and size are read. The product is
    // taken in 64 bits so that large sides cannot overflow it, and the limit is on the area, so
    // 4320x7680 passes like 7680x4320.
    return caps && gst_sample_get_buffer(sample) && gst_video_info_from_caps(&info, caps)
        && GST_VIDEO_INFO_FORMAT(&info) == GST_VIDEO_FORMAT_I420
        && int64_t(GST_VIDEO_INFO_WIDTH(&info)) * GST_VIDEO_INFO_HEIGHT(&info) <= MaxReceivedPixels;
}

// A decoder's picture kept mapped (and so referenced) for as long as a frame reads its planes; the
// last frame to let go of it may be on any thread, which GStreamer's buffers allow.
struct MappedPicture {
    // Takes over the mapping: whoever mapped the frame must not unmap it as well.
    explicit MappedPicture(const GstVideoFrame &mapped) : frame(mapped) {}
    ~MappedPicture() { gst_video_frame_unmap(&frame); }
    // A copy would unmap the same picture a second time.
    MappedPicture(const MappedPicture &) = delete;
    MappedPicture &operator=(const MappedPicture &) = delete;
    GstVideoFrame frame;
};

} // namespace

std::shared_ptr<VideoFrameBuffer> FrameOfSample(GstSample *sample)
{
    GstVideoInfo info;
    if (!I420InfoOf(sample, info))
        return nullptr;
    // Borrowed from the sample. The mapping below takes a reference of its own, so the frame can
    // outlive the sample.
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    // Planes spread over several memories are not known to stay within one mapping: those are copied.
    if (gst_buffer_n_memory(buffer) != 1)
        return CopyOfSample(sample);
    GstVideoFrame mapped;
    if (!gst_video_frame_map(&mapped, &info, buffer, GST_MAP_READ))
        return nullptr;
    // From here on the mapping ends with the last reference to `picture`, so no path below unmaps
    // by hand. The plane addresses read from `mapped` stay good, as both structs describe the same
    // mapping.
    auto picture = std::make_shared<const MappedPicture>(mapped);
    uint8_t *planes[3];
    int32_t strides[3];
    for (guint plane = 0; plane < 3; ++plane) {
        planes[plane] = static_cast<uint8_t *>(GST_VIDEO_FRAME_PLANE_DATA(&mapped, plane));
        strides[plane] = GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, plane);
    }
    return YUV8FrameBuffer::Wrap(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info), PixelFormat::YUV420P8,
                                 planes, strides, std::move(picture));
}

void AcceptPlaneLayouts(GstElement *appsink)
{
    // Comes with a reference, given back at the end; the probe stays on the pad without it.
    GstPad *input = gst_element_get_static_pad(appsink, "sink");
    if (!input)
        return;
    gst_pad_add_probe(
        input, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM,
        [](GstPad *, GstPadProbeInfo *info, gpointer) {
            GstQuery *query = GST_PAD_PROBE_INFO_QUERY(info);
            // Other queries pass untouched, and a query that already lists the video meta does not
            // get it twice.
            if (GST_QUERY_TYPE(query) == GST_QUERY_ALLOCATION
                && !gst_query_find_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr))
                gst_query_add_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr);
            // Lets the query go on to the appsink, now with the meta in it.
            return GST_PAD_PROBE_OK;
        },
        nullptr, nullptr);
    gst_object_unref(input);
}

std::shared_ptr<VideoFrameBuffer> CopyOfSample(GstSample *sample)
{
    GstVideoInfo info;
    if (!I420InfoOf(sample, info))
        return nullptr;
    GstVideoFrame mapped;
    // Mapped only for the length of this call, so the buffer is free to go back as soon as the
    // caller drops the sample.
    if (!gst_video_frame_map(&mapped, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
        return nullptr;
    // If no frame can be had, the copying is skipped but the unmapping below still takes place,
    // and null is returned.
    auto frame = YUV8FrameBuffer::Create(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info), PixelFormat::YUV420P8);
    if (frame) {
        // Source and target each have their own stride, so the plane cannot be assumed to be one
        // block of the same shape on both sides.
        VideoUtils::CopyPlane8(static_cast<const uint8_t *>(GST_VIDEO_FRAME_PLANE_DATA(&mapped, 0)),
                               GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 0), frame->GetDataY(), frame->GetStrideY(),
                               frame->GetWidth(), frame->GetHeight());
        // Chroma planes have their own size: 640x360 for a picture of 1280x720.
        VideoUtils::CopyPlane8(static_cast<const uint8_t *>(GST_VIDEO_FRAME_PLANE_DATA(&mapped, 1)),
                               GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 1), frame->GetDataU(), frame->GetStrideU(),
                               frame->GetChromaWidth(), frame->GetChromaHeight());
        VideoUtils::CopyPlane8(static_cast<const uint8_t *>(GST_VIDEO_FRAME_PLANE_DATA(&mapped, 2)),
                               GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 2), frame->GetDataV(), frame->GetStrideV(),
                               frame->GetChromaWidth(), frame->GetChromaHeight());
    }
    gst_video_frame_unmap(&mapped);
    return frame;
}

} // namespace Corvanta::Janus
