/*
 * Creates, wires and removes the stream tiles of a strip and handles dragging among them. A new
 * tile is registered under its stream id, placed in the view's wrapper item and then connected, so
 * that its signals drive the video subscription, the stream order and the room's full-screen lock.
 * The id string is the key shared by registry, rebuild and signal handlers, so it must be formed
 * the same way in each. Registry access here takes the recursive mutex, as adding and removing
 * look tiles up through the locking getter.
 */
#include "ThumbnailsController.h"

#include "ThumbnailItem.h"
#include "components/PlayBar/PlayBarController.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "room/StreamsOrderingHandler.h"

#include <Corvanta/Logger.h>

namespace {

// Small tiles fill their rectangle rather than leaving bars beside the picture.
constexpr int TileVideoScaleMode = 1;

} // namespace

StreamController *ThumbnailsController::GetStreamController(const std::string &id) const
{
    std::lock_guard lock(registryMutex);
    const auto found = registry.find(id);
    // Null also when the entry remains but its tile has been destroyed, since the entry only
    // observes the tile.
    return found == registry.end() ? nullptr : found->second->GetTile();
}

int ThumbnailsController::DragAxisOfLayout() const
{
    switch (layout) {
    case Horizontal:
        return static_cast<int>(ThumbnailDragAxis::XAxis);
    case Vertical:
        return static_cast<int>(ThumbnailDragAxis::YAxis);
    default:
        return static_cast<int>(ThumbnailDragAxis::XAndYAxis);
    }
}

StreamController *ThumbnailsController::AddStreamController(const std::shared_ptr<StreamItem> &stream)
{
    std::lock_guard lock(registryMutex);
    if (!room.lock() || !stream)
        return nullptr;
    const std::string key = stream->GetStreamIdentifier().ToString(true);
    // Adding is repeatable: a live tile is returned as it is, while an entry whose tile is gone is
    // replaced below.
    if (StreamController *existing = GetStreamController(key))
        return existing;
    LOG(Corvanta::Logger::Debug, "LiveRoom", "Adding stream controller: %s", key.c_str());
    // Found by object name among the strip's descendants, so the QML document must keep that name;
    // without the wrapper the tile has no visual parent and is not drawn.
    auto *wrapper = findChild<QQuickItem *>(QStringLiteral("thumbnailsWrapper"));
    std::weak_ptr<QQmlEngine> engine = window ? window->GetQmlEngine() : std::weak_ptr<QQmlEngine>();
    StreamController *tile = StreamController::CreateView(engine, stream, this, wrapper, detached, viewContext);
    if (!tile)
        return nullptr;
    // Registered before connecting, because the subscription handler finds its entry through the
    // registry.
    registry[key] = std::make_shared<ThumbnailItem>(tile);
    tile->AttachToWindow(window, false);
    tile->setParentItem(wrapper);
    tile->SetVideoScaleMode(TileVideoScaleMode);
    // Set once by hand, as the layout signal reaches the tile only on later changes.
    tile->SetDragAxis(static_cast<ThumbnailDragAxis>(DragAxisOfLayout()));
    // Only incoming participant streams can be dragged; own streams and other content stay put,
    // though they can still be drop targets.
    tile->SetIsDragEnabled(stream->GetStreamDirection() == Corvanta::StreamDirection::Incoming
                           && stream->IsParticipant());
    ConnectStreamController(tile);
    return tile;
}

void ThumbnailsController::RemoveStreamController(const std::string &id, bool deferred)
{
    std::lock_guard lock(registryMutex);
    if (StreamController *tile = GetStreamController(id)) {
        LOG(Corvanta::Logger::Debug, "LiveRoom", "Removing stream controller: %s", id.c_str());
        // A tile awaiting deferred deletion lives on for a while; disabled and without a visual
        // parent, it takes no input and is not drawn.
        tile->setEnabled(false);
        tile->setParentItem(nullptr);
        // The rebuild drops it from the list anyway; a direct removal must not leave it listed.
        thumbnails.removeAll(tile);
        if (deferred)
            tile->deleteLater();
        else
            delete tile;
    }
    // Erased even when the tile is already gone, which frees the id for a new tile at once, before
    // a deferred deletion has run.
    registry.erase(id);
}

void ThumbnailsController::ConnectStreamController(StreamController *tile)
{
    // Copied into the handlers below. The tile must already have its identifier, which is read
    // unchecked.
    const std::string id = tile->GetStreamIdentifier()->ToString(true);
    // An empty item id means nothing is moved: the dragged tile is its own target, so both emitted
    // indexes are its position.
    connect(tile, &StreamController::IsDraggingChanged, this,
            [this, tile] { OnDragEnteredItem({}, tile->GetStreamIdText()); });
    connect(tile, &StreamController::dragEnteredItem, this, &ThumbnailsController::OnDragEnteredItem);
    // Sends the unchanged list again so that the view can lay it out afresh.
    connect(tile, &StreamController::dragExitedItem, this, [this] { emit thumbnailsChanged(thumbnails); });
    // The tile is the context object, so the connection ends when the tile is destroyed.
    connect(this, &ThumbnailsController::thumbnailsLayoutChanged, tile,
            [this, tile] { tile->SetDragAxis(static_cast<ThumbnailDragAxis>(DragAxisOfLayout())); });
    const auto updateSubscription = [this, tile, id] {
        std::lock_guard lock(registryMutex);
        const auto found = registry.find(id);
        if (tile->GetStreamIdentifier() && found != registry.end() && found->second->GetTile())
            found->second->UpdateVideoSubscription();
    };
    connect(tile, &StreamController::IsVideoVisibleChanged, this, updateSubscription);
    // A stream nothing shows any more (the window minimised, the strip hidden) is let go as one
    // scrolled away.
    if (const auto stream = tile->GetStream())
        connect(&stream->GetWatchers(), &StreamWatchers::WatchedChanged, this, updateSubscription);
    // A tile that goes full screen holds its stream in the main viewer until it leaves full screen.
    if (PlayBarController *playBar = tile->GetPlayBarController()) {
        // Queued, so the lock changes after the play bar has finished its signal. Capturing the id
        // rather than the tile lets the call work even if the tile is gone by then.
        connect(
            playBar, &PlayBarController::FullScreenChanged, this,
            [this, id](bool on) {
                if (const auto locked = std::dynamic_pointer_cast<LiveRoom>(room.lock()))
                    locked->LockStream(id, on);
            },
            Qt::QueuedConnection);
    }
}

void ThumbnailsController::MoveStream(const QString &id, const QString &targetId)
{
    // The tile list is not touched here; it follows when the handler signals a change of its
    // streams.
    if (ordering)
        ordering->MoveStream(id.toStdString(), targetId.toStdString());
}

// The index first emitted is the tile beyond the dragged one, seen from the target: the one the view
// scrolls into view next.
void ThumbnailsController::OnDragEnteredItem(const QString &itemId, const QString &draggingId)
{
    if (!itemId.isEmpty())
        MoveStream(draggingId, itemId);
    const QString target = itemId.isEmpty() ? draggingId : itemId;
    int targetIndex = 0;
    int dragIndex = 0;
    for (int index = 0; index < thumbnails.size(); ++index) {
        const QString streamId = thumbnails[index]->GetStreamIdText();
        if (streamId == target)
            targetIndex = index;
        if (streamId == draggingId)
            dragIndex = index;
    }
    // Dragged tile at 3 and target at 2 give 4; dragged at 2 and target at 3 give 1. The result is
    // not clamped: dragged at 0 and target at 1 give -1, so receivers must expect indexes outside
    // the list. An id not found counts as 0.
    emit draggingUpdated(2 * dragIndex - targetIndex, dragIndex);
}
