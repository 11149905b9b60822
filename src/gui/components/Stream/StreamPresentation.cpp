/*
 * Builds one record that sets a stream's source beside what the tile's surface draws of it. The
 * source half takes rate and size from the stream and takes depth, chroma and colour from the
 * surface; the display half comes wholly from the surface's render figures.
 */
#include "StreamPresentation.h"

#include "components/VideoFrame/VideoFrameController.h"
#include "room/StreamItem.h"

#include <Corvanta/VideoColorCharacteristics.h>

namespace {

// The video surface's source formats: 0 RGB, 1-3 8-bit 4:2:0, 4:2:2, 4:4:4, 4-6 the same at 10 bits.
uint32_t BitDepthOf(int32_t format)
{
    // Formats outside 0 to 6 give depth 0, which marks the depth as unknown.
    if (format >= 0 && format <= 3)
        return 8;
    return format >= 4 && format <= 6 ? 10 : 0;
}

// The codes match ChromaSubsamplingToString: format 5 gives 1, shown as 4:2:2, with a depth of 10.
// RGB and unlisted formats share the default, 4:4:4.
int32_t ChromaOf(int32_t format)
{
    switch (format) {
    case 1:
    case 4:
        return 0;
    case 2:
    case 5:
        return 1;
    default:
        return 2;
    }
}

} // namespace

Corvanta::VideoPresentationMetadata DescribePresentation(const StreamItem *stream, const VideoFrameController &surface)
{
    Corvanta::VideoPresentationMetadata info;
    const int32_t format = surface.GetSourceFormat();
    const auto sourceColor = surface.GetSourceColorCharacteristics();
    const QSize sourceSize = stream ? stream->GetSourceSize() : QSize(0, 0);
    // The braces fill the fields by position, so the order here must follow the declaration of the
    // metadata type.
    info.source = {stream ? stream->GetSourceFrameRate() : 0.0f,
                   sourceSize.width(),
                   sourceSize.height(),
                   BitDepthOf(format),
                   ChromaOf(format),
                   sourceColor.primaries,
                   sourceColor.transfer};
    const VideoFrameRenderFigures drawn = surface.GetRenderFigures();
    info.display = {drawn.displayFrameRate.rate, drawn.largestTargetWidth, drawn.largestTargetHeight,
                    drawn.renderFormat.format, 2, drawn.renderFormat.primaries, drawn.renderFormat.transfer};
    return info;
}
