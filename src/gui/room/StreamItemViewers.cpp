// What a stream item does as its watchers settle.
#include "StreamItem.h"

#include "RoomDetails.h"
#include "StreamItemRoom.h"

#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/VideoRoom.h"

#include <algorithm>

// Only received streams are switched: the local streams' pictures cost nothing to decode.
void StreamItem::FollowWatch()
{
    const bool unwatched = IsIncoming() && !watchers.IsWatched();
    if (unwatched == videoUnwatched)
        return;
    if (unwatched) {
        const bool userRender = videoBlocked ? rememberedRender : IsVideoRenderEnabled();
        // Set before the engine's switch, whose announcement views read: they see the user's switch.
        videoUnwatched = true;
        unwatchedRender = userRender;
        // A blocked stream is not rendered already.
        if (const auto incoming = IncomingStreams(); incoming && !videoBlocked)
            incoming->SetVideoRenderEnabled(idString, false);
    } else {
        videoUnwatched = false;
        // A block remembers the user's switch itself, and applies it when it ends.
        if (const auto incoming = IncomingStreams(); incoming && !videoBlocked)
            incoming->SetVideoRenderEnabled(idString, unwatchedRender);
    }
}

void StreamItem::FollowShownSize()
{
    if (!IsIncoming())
        return;
    const auto held = owner.lock();
    // The main viewer (drawn from a tile's picture, at a size no tile tells), a recorder and a card's
    // output take the whole picture, whatever the tiles show.
    const bool whole = IsDeckLinkOutputActive() || IsPrimaryStream()
        || (held && held->GetDetails().GetRoomMode() == RoomMode::Recording);
    const QSize size = whole ? QSize() : watchers.GetShownSize();
    if (toldShownSize == size)
        return;
    toldShownSize = size;
    if (const auto incoming = IncomingStreams())
        incoming->SetVideoShownSize(idString, std::max(size.width(), 0), std::max(size.height(), 0));
}
