// The stored values of a video item that the views and the debug overlay read.
#include "VideoFrameController.h"
#include "VideoFrameColours.h"

#include "modules/Renderer/Frames/RenderIntake.h"
#include "modules/Renderer/VideoFrameVulkanRenderer.h"

std::optional<RenderFrame> VideoFrameController::PopRenderFrame()
{
    return renderIntake->Take();
}

Corvanta::VideoColorCharacteristics VideoFrameController::GetSourceColorCharacteristics() const
{
    return colours->source;
}

Corvanta::VideoColorCharacteristics VideoFrameController::GetRenderColorCharacteristics() const
{
    return renderer ? renderer->GetRenderColorCharacteristics() : colours->render;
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
    emit ToneMappingAvailableChanged();
}

void VideoFrameController::SetMaxRenderTargetWidth(int width)
{
    if (largestTargetWidth == width)
        return;
    largestTargetWidth = width;
    emit MaxRenderTargetWidthChanged();
}

void VideoFrameController::SetMaxRenderTargetHeight(int height)
{
    if (largestTargetHeight == height)
        return;
    largestTargetHeight = height;
    emit MaxRenderTargetHeightChanged();
}

void VideoFrameController::SetRenderFormat(const Corvanta::Render::VideoFrameFormat &format)
{
    if (renderFormat == format)
        return;
    renderFormat = format;
    emit RenderFormatChanged();
}

void VideoFrameController::SetRenderColorCharacteristics(const Corvanta::VideoColorCharacteristics &characteristics)
{
    if (colours->render == characteristics)
        return;
    colours->render = characteristics;
    emit RenderColorCharacteristicsChanged();
}

void VideoFrameController::SetRenderPassRate(const RateMeasurement &rate)
{
    if (renderPassRate.timestamp == rate.timestamp)
        return;
    renderPassRate = rate;
    emit RenderPassRateChanged();
}

void VideoFrameController::SetDisplayFrameRate(const RateMeasurement &rate)
{
    if (displayFrameRate.timestamp == rate.timestamp)
        return;
    displayFrameRate = rate;
    emit DisplayFrameRateChanged();
}
