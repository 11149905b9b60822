/*
 * Decides when a tile's incoming video is switched on or off. An update either subscribes at once
 * or starts a single-shot timer, and both ways end in one apply step that works out the need
 * afresh.
 */
#include "ThumbnailItem.h"

#include "components/Stream/StreamController.h"
#include "room/StreamItem.h"

#include <QTimer>

ThumbnailItem::ThumbnailItem(StreamController *value) : tile(value)
{
    const auto stream = tile ? tile->GetStream() : nullptr;
    if (!stream || stream->GetStreamDirection() != Corvanta::StreamDirection::Incoming)
        return;
    subscriptionTimer = std::make_unique<QTimer>();
    subscriptionTimer->setSingleShot(true);
    subscriptionTimer->setInterval(UnsubscribeDelayMs);
    QObject::connect(subscriptionTimer.get(), &QTimer::timeout, subscriptionTimer.get(),
                     [this] { ApplyVideoSubscription(); }, Qt::DirectConnection);
}

ThumbnailItem::~ThumbnailItem()
{
    // A running delay is cut short here because the timer dies with this object and would never
    // fire.
    if (subscriptionTimer && subscriptionTimer->isActive()) {
        subscriptionTimer->stop();
        ApplyVideoSubscription();
    }
}

// The primary stream is wanted while anything shows it, the main viewer among them.
bool ThumbnailItem::WantsVideo() const
{
    // Dereferences the tile and its stream unchecked, so callers test both first.
    const auto stream = tile->GetStream();
    return stream->GetWatchers().IsWatched() && (stream->IsPrimaryStream() || tile->IsVideoVisible());
}

void ThumbnailItem::UpdateVideoSubscription()
{
    if (!tile || !tile->GetStream() || !subscriptionTimer)
        return;
    // The delay counts from the latest update: unwanted at 0 ms and again at 2000 ms, the video
    // goes at 4500 ms.
    subscriptionTimer->stop();
    subscriptionTimer->setSingleShot(true);
    if (WantsVideo())
        ApplyVideoSubscription();
    else
        subscriptionTimer->start(UnsubscribeDelayMs);
}

void ThumbnailItem::ApplyVideoSubscription()
{
    if (!tile || !tile->GetStream())
        return;
    tile->GetStream()->GetSubscription().SetVideo(WantsVideo());
}
