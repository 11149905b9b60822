#pragma once

#include <Corvanta/VideoPresentationMetadata.h>

class StreamItem;
class VideoFrameController;

// What a tile presents, as the information panel compares them: the stream's source as it arrives
// (none without a stream) and what the tile's video surface renders of it.
Corvanta::VideoPresentationMetadata DescribePresentation(const StreamItem *stream, const VideoFrameController &surface);
