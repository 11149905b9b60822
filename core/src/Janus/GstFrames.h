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
// A decoded I420 picture as a frame buffer of the core that reads the sample's own planes, keeping its
// buffer mapped until the frame is released (a decoder's pool makes more buffers meanwhile); null for
// any other sample.
std::shared_ptr<VideoFrameBuffer> FrameOfSample(GstSample *sample);
// Tells what feeds the video appsink that its pictures may keep their own plane layout (a video meta),
// so that a decoder can hand on the buffer it decoded into instead of copying it into a packed one.
void AcceptPlaneLayouts(GstElement *appsink);
// The same picture copied into frame memory of the core, for sources whose buffers are few and must
// go back soon (a camera's).
std::shared_ptr<VideoFrameBuffer> CopyOfSample(GstSample *sample);

} // namespace Corvanta::Janus
