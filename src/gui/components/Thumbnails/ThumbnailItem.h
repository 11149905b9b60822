#pragma once

#include <QPointer>

#include <memory>

class QTimer;
class StreamController;

// One tile of a strip and the delayed unsubscription of its incoming video: a tile that leaves the
// screen keeps its video for a while, so scrolling past it briefly does not resubscribe.
class ThumbnailItem {
public:
    static constexpr int UnsubscribeDelayMs = 2500;

    explicit ThumbnailItem(StreamController *tile);
    ~ThumbnailItem();
    ThumbnailItem(const ThumbnailItem &) = delete;
    ThumbnailItem &operator=(const ThumbnailItem &) = delete;

    StreamController *GetTile() const { return tile.data(); }
    // Subscribes at once when the tile is on screen or primary, unsubscribes only after the delay.
    void UpdateVideoSubscription();
    void ApplyVideoSubscription();

private:
    bool WantsVideo() const;

    QPointer<StreamController> tile;
    // Only tiles of incoming streams have one: own streams never change their subscription.
    std::unique_ptr<QTimer> subscriptionTimer;
};
