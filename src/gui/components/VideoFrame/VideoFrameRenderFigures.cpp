/*
 * Reads a renderer's measurements into one value and compares it with the values held before. The
 * result is a bit mask from which the item picks the signals to emit.
 */
#include "VideoFrameRenderFigures.h"

#include "modules/Renderer/VideoFrameVulkanRenderer.h"

VideoFrameRenderFigures VideoFrameRenderFigures::Of(const VideoFrameVulkanRenderer &renderer)
{
    VideoFrameRenderFigures figures;
    figures.largestTargetWidth = renderer.GetMaxRenderTargetWidth();
    figures.largestTargetHeight = renderer.GetMaxRenderTargetHeight();
    figures.renderFormat = renderer.GetRenderFormat();
    figures.renderColour = renderer.GetRenderColorCharacteristics();
    figures.renderPassRate = renderer.GetRenderPassRate();
    figures.displayFrameRate = renderer.GetDisplayFrameRate();
    return figures;
}

unsigned VideoFrameRenderFigures::Take(const VideoFrameRenderFigures &next)
{
    // Bits add up: a new largest width and a newer pass rate give 1 | 16 = 17.
    unsigned changed = 0;
    if (next.largestTargetWidth != largestTargetWidth)
        changed |= LargestWidth;
    if (next.largestTargetHeight != largestTargetHeight)
        changed |= LargestHeight;
    if (!(next.renderFormat == renderFormat))
        changed |= Format;
    if (next.renderColour != renderColour)
        changed |= Colour;
    // The time stamp decides, not the rate: a new measurement of the same rate still counts as a
    // change.
    if (next.renderPassRate.timestamp != renderPassRate.timestamp)
        changed |= RenderPassRate;
    if (next.displayFrameRate.timestamp != displayFrameRate.timestamp)
        changed |= DisplayFrameRate;
    *this = next;
    return changed;
}
