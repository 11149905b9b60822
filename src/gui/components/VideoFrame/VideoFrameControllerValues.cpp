// The stored values of a video item that the views and the debug overlay read.
#include "VideoFrameController.h"
#include "VideoFrameColours.h"

#include "modules/Renderer/Frames/RenderIntake.h"

// Takes the picture out of the intake, so the caller now has the one the renderer would have
// drawn.
std::optional<RenderFrame> VideoFrameController::PopRenderFrame()
{
    return renderIntake->Take();
}

// Defined here because the header only declares Colours, whose members are not visible there.
Corvanta::VideoColorCharacteristics VideoFrameController::GetSourceColorCharacteristics() const
{
    return colours->source;
}

void VideoFrameController::SetSourceWidth(int width)
{
    if (sourceWidth == width)
        return;
    sourceWidth = width;
    emit SourceWidthChanged();
}

void VideoFrameController::SetSourceHeight(int height)
{
    if (sourceHeight == height)
        return;
    sourceHeight = height;
    emit SourceHeightChanged();
}

// The stored format starts at 3, so a first picture of format 3 announces no change.
void VideoFrameController::SetSourceFormat(int32_t format)
{
    if (sourceFormat == format)
        return;
    sourceFormat = format;
    emit SourceFormatChanged();
}

void VideoFrameController::SetSourceColorCharacteristics(const Corvanta::VideoColorCharacteristics &characteristics)
{
    if (colours->source == characteristics)
        return;
    colours->source = characteristics;
    emit SourceColorCharacteristicsChanged();
    // Availability derives from the source's transfer, so it is announced with each colour change,
    // even when the answer stays the same.
    emit ToneMappingAvailableChanged();
}
