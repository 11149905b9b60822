/*
 * Keeps the display order of the streams, with their pins and the time each last spoke. AddStream
 * picks a newcomer's place by its kind; pinning, moving and speaker changes all go through
 * Reorder, which finds the source and destination in one pass and then moves the entry. Entries
 * hold ids only, and the items are looked up through the room, so once the room is gone nothing is
 * added or reordered. The mutex guards the order, the visible count and the promoted stream.
 */
#include "StreamsOrderingHandler.h"

#include "RoomStreamLookup.h"
#include "StreamItem.h"

#include <QVariant>

#include <algorithm>

namespace {

bool IsIncomingNonContent(const std::shared_ptr<StreamItem> &stream)
{
    return stream && stream->GetStreamDirection() == Corvanta::StreamDirection::Incoming && !stream->IsContentStream();
}

// The source takes the destination's index; the entries in between shift towards where it came from.
void MoveToIndex(std::vector<OrderedStream> &order, size_t source, size_t destination)
{
    if (source == destination)
        return;
    // The destination needs no correction after the erase: moving 0 to 2 in A B C D leaves B C D,
    // and inserting at 2 gives B C A D.
    OrderedStream moved = std::move(order[source]);
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(source));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(destination), std::move(moved));
}

// The order must not be empty, as size() - 1 would wrap around.
void MoveToEnd(std::vector<OrderedStream> &order, size_t source)
{
    MoveToIndex(order, source, order.size() - 1);
}

} // namespace

StreamsOrderingHandler::StreamsOrderingHandler(std::weak_ptr<const RoomStreamLookup> room) : room(std::move(room)) {}

// Streams that publish nothing or have a window of their own take no rank, so that ranks can be
// compared with the visible thumbnail count.
bool StreamsOrderingHandler::IsCounted(const std::shared_ptr<StreamItem> &stream) const
{
    return stream && stream->IsPublisher() && !stream->IsPoppedOut();
}

void StreamsOrderingHandler::AddStream(const std::shared_ptr<StreamItem> &stream)
{
    std::lock_guard lock(mutex);
    const auto owner = room.lock();
    if (!owner || !stream)
        return;
    const std::string id = stream->GetStreamIdentifier().ToString(true);
    // A stream already in the order keeps its place and is not connected a second time.
    const auto has = [&](const OrderedStream &entry) { return entry.id == id; };
    if (std::any_of(orderedStreams.begin(), orderedStreams.end(), has))
        return;

    const bool content = stream->IsContentStream();
    const bool ownContent = content && stream->GetStreamDirection() == Corvanta::StreamDirection::Outgoing &&
                            owner->IsOwnStream(stream->GetStreamIdentifier());
    OrderedStream entry{id, false, std::chrono::steady_clock::now()};
    auto at = orderedStreams.end();
    // The local participant goes first, the user's own content to index 1, other content before
    // the first incoming stream that is not content, and the rest to the end.
    if (stream->IsLocalParticipant()) {
        at = orderedStreams.begin();
    } else if (ownContent) {
        at = orderedStreams.empty() ? orderedStreams.begin() : orderedStreams.begin() + 1;
    } else if (content) {
        at = std::find_if(orderedStreams.begin(), orderedStreams.end(),
                          [&](const OrderedStream &other) { return IsIncomingNonContent(owner->GetStream(other.id)); });
    }
    orderedStreams.insert(at, std::move(entry));
    connect(stream.get(), &StreamItem::IsPublisherChanged, this, &StreamsOrderingHandler::StreamsChanged,
            Qt::QueuedConnection);
    connect(stream.get(), &StreamItem::IsPoppedOutChanged, this, &StreamsOrderingHandler::StreamsChanged,
            Qt::QueuedConnection);
    emit StreamsChanged();
}

void StreamsOrderingHandler::RemoveStream(const std::string &id)
{
    std::lock_guard lock(mutex);
    const auto removed = std::remove_if(orderedStreams.begin(), orderedStreams.end(),
                                        [&](const OrderedStream &entry) { return entry.id == id; });
    if (removed != orderedStreams.end()) {
        orderedStreams.erase(removed, orderedStreams.end());
        emit StreamsChanged();
    }
    // The item is found through the room, so this disconnects only while the room still has the
    // stream.
    if (const auto owner = room.lock())
        if (const auto stream = owner->GetStream(id))
            disconnect(stream.get(), nullptr, this, nullptr);
}

std::vector<OrderedStream> StreamsOrderingHandler::GetOrderedStreams() const
{
    std::lock_guard lock(mutex);
    return orderedStreams;
}

bool StreamsOrderingHandler::IsStreamPinned(const std::string &id) const
{
    std::lock_guard lock(mutex);
    return std::any_of(orderedStreams.begin(), orderedStreams.end(),
                       [&](const OrderedStream &entry) { return entry.id == id && entry.isPinned; });
}

void StreamsOrderingHandler::PinStream(const std::string &id)
{
    Reorder(id, ReorderAction::Pin, {});
}

void StreamsOrderingHandler::UnpinStream(const std::string &id)
{
    Reorder(id, ReorderAction::Unpin, {});
}

void StreamsOrderingHandler::MoveStream(const std::string &id, const std::string &targetId)
{
    Reorder(id, ReorderAction::Move, targetId);
}

void StreamsOrderingHandler::SetMainViewerLayoutController(QObject *controller)
{
    if (mainViewerLayoutController)
        disconnect(mainViewerLayoutController, nullptr, this, nullptr);
    mainViewerLayoutController = controller;
    // The controller is known only as a QObject, so its signal and property are found by name at
    // run time; renaming them there breaks this without a compile error.
    if (controller)
        connect(controller, SIGNAL(maxThumbnailsCountChanged(int)), this, SIGNAL(maxThumbnailsCountChanged(int)));
}

int StreamsOrderingHandler::GetMaxThumbnailsCount() const
{
    return mainViewerLayoutController ? mainViewerLayoutController->property("maxThumbnailsCount").toInt() : 0;
}

void StreamsOrderingHandler::VisibleThumbnailsCountChanged(int visibleThumbnails)
{
    std::lock_guard lock(mutex);
    visibleThumbnailsCount = visibleThumbnails;
}

void StreamsOrderingHandler::OnActiveSpeakerChanged(std::string activeSpeaker, std::string)
{
    std::lock_guard lock(mutex);
    // The previous speaker's promotion is undone before the new speaker is placed. The id is
    // passed by reference to the member, so it may be cleared only after the call.
    if (!promotedStreamId.empty()) {
        Reorder(promotedStreamId, ReorderAction::RestorePromoted, {});
        promotedStreamId.clear();
    }
    // Looked up after the restore, which may move entries and leave earlier iterators invalid.
    const auto entry = std::find_if(orderedStreams.begin(), orderedStreams.end(),
                                    [&](const OrderedStream &item) { return item.id == activeSpeaker; });
    if (entry == orderedStreams.end())
        return;
    entry->lastActiveTime = std::chrono::steady_clock::now();
    Reorder(activeSpeaker, entry->isPinned ? ReorderAction::PinnedActiveSpeaker : ReorderAction::ActiveSpeaker, {});
}

void StreamsOrderingHandler::Reorder(const std::string &id, ReorderAction action, const std::string &targetId)
{
    // OnActiveSpeakerChanged calls this with the mutex held, so the mutex has to be one that its
    // own thread can lock again.
    std::lock_guard lock(mutex);
    const auto owner = room.lock();
    if (!owner)
        return;
    const bool speakerAction = action == ReorderAction::ActiveSpeaker || action == ReorderAction::PinnedActiveSpeaker;
    auto oldest = std::chrono::steady_clock::now();
    int rank = 0;
    std::optional<size_t> source;
    std::optional<size_t> destination;
    for (size_t index = 0; index < orderedStreams.size(); ++index) {
        const OrderedStream &entry = orderedStreams[index];
        const auto stream = owner->GetStream(entry.id);
        if (!IsCounted(stream))
            continue;
        ++rank;
        if (entry.id == id) {
            // A speaker who is already visible stays where he is.
            if (rank <= visibleThumbnailsCount && speakerAction)
                return;
            source = index;
            // The promoted stream must not be its own destination, or it would stay in the
            // promoted place.
            if (action == ReorderAction::RestorePromoted)
                continue;
        }
        switch (action) {
        case ReorderAction::Move:
            if (entry.id == targetId)
                destination = index;
            break;
        case ReorderAction::Pin:
        case ReorderAction::Unpin:
        case ReorderAction::RestorePromoted:
            // The first unpinned incoming stream marks the end of the pins. With A pinned, pinning
            // C in A B C gives A C B. A stream that is itself the first unpinned one is pinned in
            // place.
            if (!destination && IsIncomingNonContent(stream) && !entry.isPinned && entry.id != promotedStreamId)
                destination = index;
            break;
        case ReorderAction::ActiveSpeaker:
        case ReorderAction::PinnedActiveSpeaker: {
            // Looks for the visible participant who has been silent longest; `oldest` falls with
            // each match.
            const bool candidate = stream->GetStreamDirection() == Corvanta::StreamDirection::Incoming &&
                                   stream->IsParticipant() && rank <= visibleThumbnailsCount &&
                                   entry.lastActiveTime < oldest;
            if (!candidate)
                break;
            // A speaker replaces only a stream with the same pin state. With two visible in A B C,
            // none pinned, and B silent longer than A, C speaking gives A C B.
            if (entry.isPinned == (action == ReorderAction::PinnedActiveSpeaker)) {
                destination = index;
                oldest = entry.lastActiveTime;
            } else if (action == ReorderAction::ActiveSpeaker && rank == visibleThumbnailsCount) {
                // The last visible place is pinned, so the speaker is promoted into it until the
                // speaker changes. With two visible in A B C D, A and B pinned, D speaking gives A
                // D B C; the restore then gives A B C D.
                destination = index;
                promotedStreamId = id;
            }
            break;
        }
        }
    }
    if (!source)
        return;

    OrderedStream &moved = orderedStreams[*source];
    // The pin changes after the search, which still saw the old state. A moved stream takes over
    // the pin state of its target.
    if (action == ReorderAction::Pin)
        moved.isPinned = true;
    else if (action == ReorderAction::Unpin)
        moved.isPinned = false;
    else if (action == ReorderAction::Move && destination)
        moved.isPinned = orderedStreams[*destination].isPinned;

    // No destination, such as a move to an unknown target, sends the entry to the end. An ordinary
    // speaker swap leaves the other places alone, while a promotion shifts the entries in between.
    if (!destination)
        MoveToEnd(orderedStreams, *source);
    else if (speakerAction && promotedStreamId.empty())
        std::swap(orderedStreams[*source], orderedStreams[*destination]);
    else
        MoveToIndex(orderedStreams, *source, *destination);
    // Sent even if the entry kept its place, as its pin may have changed.
    emit StreamsChanged();
}
