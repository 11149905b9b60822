#pragma once

#include "Corvanta/RateMeter.h"
#include "Corvanta/Render/VideoFrameFormat.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdint>

class VideoFrameVulkanRenderer;

// What a video renderer measures of its drawing: the largest target it drew, the window's output
// format and colour, and the rates of its render passes and of the new pictures it showed.
struct VideoFrameRenderFigures {
    // Which figures a Take changed, in the order their items announce them.
    enum Change : unsigned {
        LargestWidth = 1 << 0,
        LargestHeight = 1 << 1,
        Format = 1 << 2,
        Colour = 1 << 3,
        RenderPassRate = 1 << 4,
        DisplayFrameRate = 1 << 5,
    };

    static VideoFrameRenderFigures Of(const VideoFrameVulkanRenderer &renderer);
    // Takes the figures of `next` and tells which of them changed; a rate changes with its time stamp.
    unsigned Take(const VideoFrameRenderFigures &next);

    int32_t largestTargetWidth = 0;
    int32_t largestTargetHeight = 0;
    Corvanta::Render::VideoFrameFormat renderFormat{0, Corvanta::ColorSpacePrimaries::Unspecified,
                                                    Corvanta::TransferCharacteristic::Unspecified};
    Corvanta::VideoColorCharacteristics renderColour;
    RateMeasurement renderPassRate;
    RateMeasurement displayFrameRate;
};
