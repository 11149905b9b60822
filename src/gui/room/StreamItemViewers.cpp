// What a stream item does as its watchers settle.
#include "StreamItem.h"

#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/VideoRoom.h"

// Only received streams are switched: the local streams' pictures cost nothing to decode.
void StreamItem::FollowWatch()
{
    const bool unwatched = IsIncoming() && !watchers.IsWatched();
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
}
