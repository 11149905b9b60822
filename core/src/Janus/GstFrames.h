#pragma once

#include <gst/gst.h>

#include <memory>

namespace Corvanta {
class VideoFrameBuffer;
}

// Pictures between the core's frame buffers and GStreamer's buffers.
namespace Corvanta::Janus {

// The raw-video caps of the frame's format and size; null for a format GStreamer is not told about.
GstCaps *CapsOfFrame(const VideoFrameBuffer &frame);
// A buffer that reads the frame's own planes (frames never change once published) and keeps the
// frame alive while GStreamer holds it; null when CapsOfFrame has none.
GstBuffer *BufferOfFrame(const std::shared_ptr<const VideoFrameBuffer> &frame);
// A decoded I420 picture copied into a frame buffer of the core; null for any other sample.
std::shared_ptr<VideoFrameBuffer> FrameOfSample(GstSample *sample);

} // namespace Corvanta::Janus
