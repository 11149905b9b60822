// Who watches a stream's video: the tiles that show it, and a capture card that plays it out.
#include "StreamItem.h"

#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/VideoRoom.h"

#include <QMetaObject>

void StreamItem::SetShownBy(const QObject *viewer, bool shown)
{
    const auto [entry, added] = viewers.try_emplace(viewer, shown);
    if (!added && entry->second == shown)
        return;
    entry->second = shown;
    SettleWatchLater();
}

void StreamItem::ForgetViewer(const QObject *viewer)
{
    if (viewers.erase(viewer) > 0)
        SettleWatchLater();
}

bool StreamItem::IsVideoWatched() const
{
    return !videoUnwatched;
}

bool StreamItem::ViewersWatch() const
{
    // A stream no tile has told of yet is taken as watched: only tiles know that nothing shows it.
    if (viewers.empty() || IsDeckLinkOutputActive())
        return true;
    for (const auto &[viewer, shown] : viewers)
        if (shown)
            return true;
    return false;
}

void StreamItem::SettleWatchLater()
{
    if (std::exchange(watchSettling, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            watchSettling = false;
            SettleWatch();
        },
        Qt::QueuedConnection);
}

// Only received streams are switched: the local streams' pictures cost nothing to decode.
void StreamItem::SettleWatch()
{
    const bool unwatched = IsIncoming() && !ViewersWatch();
    if (unwatched == videoUnwatched)
        return;
    if (unwatched) {
        const bool userRender = videoBlocked ? rememberedRender : IsVideoRenderEnabled();
        // A blocked stream is not rendered already.
        if (!videoBlocked)
            Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->SetVideoRenderEnabled(idString, false);
        videoUnwatched = true;
        unwatchedRender = userRender;
    } else {
        videoUnwatched = false;
        // A block remembers the user's switch itself, and applies it when it ends.
        if (!videoBlocked)
            Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->SetVideoRenderEnabled(idString, unwatchedRender);
    }
    emit IsVideoWatchedChanged();
}
