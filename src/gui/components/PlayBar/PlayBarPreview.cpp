/*
 * Fetches the picture for a scrubber position from a playback manager and hands it to a surface
 * looked up by name in the bar's parent. Without a surface, a request still updates the progress
 * and the loading and preview flags.
 */
#include "PlayBarPreview.h"

#include "PlayBarFormat.h"
#include "assetlibrary/SharedPlaybackManagerInterface.h"
#include "components/VideoFrame/VideoFrameController.h"

bool PlayBarPreview::HasSurface() const
{
    return !surface.isNull();
}

void PlayBarPreview::FindSurface(const QQuickItem &bar)
{
    if (const auto parent = bar.parentItem())
        surface = parent->findChild<VideoFrameController *>(QStringLiteral("videoFramePreviewController"));
}

void PlayBarPreview::AttachToWindow(VulkanWindow *window)
{
    if (surface)
        surface->AttachToWindow(window, false);
}

void PlayBarPreview::SetHasPreview(bool value)
{
    if (value == hasPreview)
        return;
    hasPreview = value;
    emit HasPreviewChanged();
}

void PlayBarPreview::SetLoading(bool value)
{
    if (value == loading)
        return;
    loading = value;
    emit LoadingChanged();
}

void PlayBarPreview::Request(SharedPlaybackManagerInterface &manager, const std::string &streamId, int64_t totalMs,
                             double atProgress)
{
    const int64_t time = PlayBarFormat::TimeAtProgress(totalMs, atProgress);
    // Positions that round to the same millisecond count as one: of 1000 ms, 0.5001 and 0.5004
    // both give 500, and the second request leaves even the progress as it was.
    if (time == lastTimeMs)
        return;
    progress = atProgress;
    lastTimeMs = time;
    std::shared_ptr<Corvanta::VideoFrameBuffer> frame;
    bool isLoading = false;
    manager.GetPreviewFrame(streamId, time, frame, isLoading);
    if (surface)
        surface->SetFrame(frame);
    SetLoading(isLoading);
    // A picture still loading counts as a preview, so the flag can be true while the frame is
    // null.
    SetHasPreview(isLoading || frame);
    emit ProgressChanged();
}
