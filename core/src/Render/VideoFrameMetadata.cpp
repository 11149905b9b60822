/*
 * Holds presentation metadata per window and asks for it to be refreshed at a steady interval. The
 * manager keeps handlers registered by stream id and emits them in a signal; metadata then enters
 * a handler through SetMetadata, which announces the change. A mutex guards the stored metadata,
 * while the manager's list has no lock in these methods.
 */
#include "Corvanta/VideoFrameMetadataHandler.h"
#include "Corvanta/VideoFrameMetadataManager.h"
#include "Corvanta/VideoFrameMetadataProvidingWindow.h"

#include <QScreen>

#include <algorithm>

namespace Corvanta {

VideoFrameMetadataHandler::VideoFrameMetadataHandler(VideoFrameMetadataProvidingWindow *window) : window(window) {}

void VideoFrameMetadataHandler::SetMetadata(const VideoPresentationMetadata &value)
{
    {
        std::lock_guard lock(mutex);
        metadata = value;
    }
    // Emitted after the lock is released, because a directly connected slot may call GetMetadata,
    // which takes the same mutex.
    emit MetadataChanged();
}

std::optional<VideoPresentationMetadata> VideoFrameMetadataHandler::GetMetadata() const
{
    std::lock_guard lock(mutex);
    return metadata;
}

// The screen's depth spread over three channels: a 24-bit screen shows 8 bits each.
int VideoFrameMetadataHandler::GetDisplayColorDepth() const
{
    const auto *shown = qobject_cast<QWindow *>(window.data());
    const QScreen *screen = shown ? shown->screen() : nullptr;
    // Zero stands for an unknown depth when the window or its screen is missing. The division
    // drops the remainder, so a depth of 32 gives 10.
    return screen ? screen->depth() / 3 : 0;
}

// The displays here are taken as standard (Rec. 709 / sRGB) monitors; the shares are those of the
// Rec. 709 gamut against each set of primaries.
double VideoFrameMetadataHandler::GetDisplayColorSpaceOverlap(ColorSpacePrimaries primaries) const
{
    switch (primaries) {
    case ColorSpacePrimaries::BT709:
    case ColorSpacePrimaries::BT470BG:
    case ColorSpacePrimaries::SMPTE170M:
    case ColorSpacePrimaries::SMPTE240M:
    case ColorSpacePrimaries::EBU3213:
        return 0.99;
    case ColorSpacePrimaries::BT470M:
        return 0.72;
    case ColorSpacePrimaries::Film:
        return 0.62;
    case ColorSpacePrimaries::SMPTE431:
    case ColorSpacePrimaries::SMPTE432:
        return 0.73;
    case ColorSpacePrimaries::BT2020:
        return 0.53;
    case ColorSpacePrimaries::SMPTE428:
        return 0.35;
    default:
        return 0.0;
    }
}

VideoFrameMetadataManager::VideoFrameMetadataManager()
{
    timer.setInterval(UpdateIntervalMs);
    timer.setTimerType(Qt::CoarseTimer);
    connect(&timer, &QTimer::timeout, this, &VideoFrameMetadataManager::RequestUpdate);
    timer.start();
}

void VideoFrameMetadataManager::AddHandler(const std::string &streamId,
                                           const std::shared_ptr<VideoFrameMetadataHandler> &handler)
{
    // Duplicates are not filtered: a handler added twice is listed twice and needs two removals.
    handlers.emplace_back(streamId, handler);
    // Gives the new handler a chance at metadata now, without waiting for the next timer tick.
    RequestUpdate();
}

void VideoFrameMetadataManager::RemoveHandler(const std::string &streamId,
                                              const std::shared_ptr<VideoFrameMetadataHandler> &handler)
{
    // Both stream id and handler must match, and an unknown pair is ignored.
    const auto found = std::find(handlers.begin(), handlers.end(), Registration{streamId, handler});
    if (found != handlers.end())
        handlers.erase(found);
}

void VideoFrameMetadataManager::RequestUpdate()
{
    if (!handlers.empty())
        emit MetadataUpdateRequested(handlers);
}

} // namespace Corvanta
