#pragma once

#include "StreamPins.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class RoomStreamLookup;
class StreamItem;

// One entry of the room's display order.
struct OrderedStream {
    std::string id;
    bool isPinned = false;
    std::chrono::steady_clock::time_point lastActiveTime;
};

// The room's one display order of streams: where each stream shows in the thumbnails and the
// participant list, which are pinned, and which thumbnail gives way when the active speaker is hidden.
// It finds the streams it orders through the room, which it holds weakly: once the room is gone it adds
// and reorders nothing.
class StreamsOrderingHandler : public QObject, public StreamPins {
    Q_OBJECT
public:
    enum class ReorderAction { Move = 0, Pin = 1, Unpin = 2, ActiveSpeaker = 3, PinnedActiveSpeaker = 4, RestorePromoted = 5 };

    explicit StreamsOrderingHandler(std::weak_ptr<const RoomStreamLookup> room);

    void AddStream(const std::shared_ptr<StreamItem> &stream);
    void RemoveStream(const std::string &id);
    std::vector<OrderedStream> GetOrderedStreams() const;
    bool IsStreamPinned(const std::string &id) const override;
    void PinStream(const std::string &id) override;
    void UnpinStream(const std::string &id) override;
    void MoveStream(const std::string &id, const std::string &targetId);

    // The main viewer's layout controller, whose `maxThumbnailsCount` this handler passes on.
    void SetMainViewerLayoutController(QObject *controller);
    int GetMaxThumbnailsCount() const;

public slots:
    void OnActiveSpeakerChanged(std::string activeSpeaker, std::string previousActiveSpeaker);
    void VisibleThumbnailsCountChanged(int visibleThumbnails);

signals:
    void StreamsChanged();
    void maxThumbnailsCountChanged(int maxThumbnailsCount);

private:
    void Reorder(const std::string &id, ReorderAction action, const std::string &targetId);
    bool IsCounted(const std::shared_ptr<StreamItem> &stream) const;

    // Recursive: active-speaker handling reorders while holding it, and receivers of StreamsChanged
    // in this thread may call straight back in.
    mutable std::recursive_mutex mutex;
    std::vector<OrderedStream> orderedStreams;
    const std::weak_ptr<const RoomStreamLookup> room;
    QPointer<QObject> mainViewerLayoutController;
    int visibleThumbnailsCount = 0;
    std::string promotedStreamId;
};
