/*
 * Keeps a strip's tiles in step with its room and tells the quality adapter which of them are
 * shown large. Room and ordering signals lead to a rebuild that reuses, creates or drops tiles and
 * then publishes the new list to the view. The registry holds the entries by stream id, while the
 * separate list holds the display order; one recursive mutex lets the rebuild call the add and
 * remove methods, which lock it again. Window actions are handed to the room instead of being
 * carried out here.
 */
#include "ThumbnailsController.h"

#include "ThumbnailItem.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "room/StreamsOrderingHandler.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/VideoQualityAdapter.h>

#include <set>

ThumbnailsController::ThumbnailsController(QQuickItem *parent) : QQuickItem(parent)
{
    // Descendants that observe their viewport clip against this strip's bounds.
    setFlag(QQuickItem::ItemIsViewport);
}

ThumbnailsController::~ThumbnailsController()
{
    // Cut off first, so that no room signal can rebuild tiles while they are being torn down.
    if (const auto locked = room.lock())
        disconnect(locked.get(), nullptr, this, nullptr);
    std::lock_guard lock(registryMutex);
    // The ids are copied because each removal erases from the registry, which would invalidate
    // both the loop's iterator and the key it refers to.
    std::vector<std::string> ids;
    for (const auto &[id, entry] : registry)
        ids.push_back(id);
    // Deleted directly rather than deferred, so the tiles are gone before the strip's own members
    // are.
    for (const auto &id : ids)
        RemoveStreamController(id, false);
    registry.clear();
}

void ThumbnailsController::SetWindow(VulkanWindow *value)
{
    window = value;
}

void ThumbnailsController::SetIsDetached(bool value)
{
    detached = value;
}

void ThumbnailsController::SetStreamRoom(std::weak_ptr<StreamRoom> value)
{
    const auto old = room.lock();
    const auto locked = value.lock();
    // Two expired or empty rooms also compare equal here and change nothing.
    if (old == locked)
        return;
    if (old)
        disconnect(old.get(), nullptr, this, nullptr);
    // This connection runs from the strip to itself, so leaving the old room does not remove it;
    // without this line each new room would add another call per change.
    disconnect(this, &ThumbnailsController::visibleGridThumbnailsChanged, this, nullptr);
    room = std::move(value);
    if (!locked)
        return;
    connect(locked.get(), &StreamRoom::ParticipantListChanged, this, &ThumbnailsController::ParticipantListChanged);
    connect(locked.get(), &StreamRoom::ParticipantListChanged, this, &ThumbnailsController::UpdateThumbnails);
    connect(locked.get(), &StreamRoom::ContentStreamListChanged, this, &ThumbnailsController::UpdateThumbnails);
    connect(locked.get(), &StreamRoom::PrimaryStreamChanged, this, &ThumbnailsController::OnPrimaryStreamChanged);
    connect(this, &ThumbnailsController::visibleGridThumbnailsChanged, this,
            &ThumbnailsController::UpdateAdaptiveStreams);
    // Makes the view read the participant count of the new room. No tiles are built here; that
    // waits for the ordering handler or the next list change.
    emit ParticipantListChanged();
    if (const auto adapter = locked->GetServices().GetVideoQualityAdapter())
        adapter->UpdateAdaptiveStreams(locked->GetPrimaryStream(), visibleGridList);
}

void ThumbnailsController::SetStreamsOrderingHandler(const std::shared_ptr<StreamsOrderingHandler> &handler)
{
    if (ordering)
        disconnect(ordering.get(), nullptr, this, nullptr);
    ordering = handler;
    if (ordering) {
        connect(ordering.get(), &StreamsOrderingHandler::StreamsChanged, this,
                &ThumbnailsController::UpdateThumbnails);
        // Laying out again also gives the tiles their drag axis again.
        connect(ordering.get(), &StreamsOrderingHandler::maxThumbnailsCountChanged, this, [this](int count) {
            emit maxThumbnailsCountChanged(count);
            emit thumbnailsLayoutChanged();
        });
    }
    // The first rebuild happens here, as it needs both a room and a handler. With a null handler
    // it returns early and leaves the present tiles alone.
    UpdateThumbnails();
}

void ThumbnailsController::SetThumbnailsLayout(int value)
{
    if (value == layout)
        return;
    layout = value;
    // The tiles listen to this signal too and take their drag axis from the new layout.
    emit thumbnailsLayoutChanged();
}

void ThumbnailsController::SetIsThumbnailsHidden(bool value)
{
    if (value == hidden)
        return;
    hidden = value;
    emit thumbnailsHiddenChanged(hidden);
}

void ThumbnailsController::SetCanReceiveFrames(bool value)
{
    if (value == canReceiveFrames)
        return;
    canReceiveFrames = value;
    emit canReceiveFramesChanged(canReceiveFrames);
}

int ThumbnailsController::GetMaxThumbnailsCount() const
{
    return ordering ? ordering->GetMaxThumbnailsCount() : 0;
}

int ThumbnailsController::GetParticipantCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetStreamQueries().GetParticipantCount() : 0;
}

void ThumbnailsController::SetVisibleThumbnailsCount(int value)
{
    if (value == visibleThumbnailsCount)
        return;
    visibleThumbnailsCount = value;
    emit visibleThumbnailsCountChanged(visibleThumbnailsCount);
}

// Every publishing stream that is not popped out keeps its tile, in the handler's order; a stream
// that leaves gets a new tile when it comes back.
void ThumbnailsController::UpdateThumbnails()
{
    const auto locked = room.lock();
    if (!locked || !ordering)
        return;
    // Tiles left in the map after the loop are removed. With tiles A, B, C and the order C, A, D,
    // where A is popped out: C is reused, A is found but stays in the map, D gets a new tile. The
    // list becomes C, D, and A and B go.
    std::lock_guard lock(registryMutex);
    std::map<std::string, StreamController *> unaccounted;
    for (StreamController *tile : thumbnails)
        if (tile && tile->GetStreamIdentifier())
            unaccounted[tile->GetStreamIdentifier()->ToString(true)] = tile;
    thumbnails.clear();
    for (const auto &entry : ordering->GetOrderedStreams()) {
        if (const auto found = unaccounted.find(entry.id); found != unaccounted.end()) {
            if (found->second->IsPublisher() && !found->second->IsPoppedOut()) {
                thumbnails.append(found->second);
                unaccounted.erase(found);
            }
            // Reached for an unfit tile as well, so a stream that stopped publishing or was popped
            // out is not given a second tile in the same pass.
            continue;
        }
        const auto stream = locked->GetStream(entry.id);
        if (!stream || !stream->IsPublisher() || stream->IsPoppedOut())
            continue;
        if (StreamController *tile = AddStreamController(stream))
            thumbnails.append(tile);
    }
    // Deferred deletion, so a tile whose own code is still on the call stack is not freed beneath
    // it.
    for (const auto &[id, tile] : unaccounted)
        RemoveStreamController(id, true);
    emit thumbnailsChanged(thumbnails);
}

void ThumbnailsController::thumbnailsVisibilityUpdated()
{
    const auto locked = room.lock();
    const auto adapter = locked ? locked->GetServices().GetVideoQualityAdapter() : nullptr;
    if (!adapter)
        return;
    // The adaptation's ceiling is the height the core adapts for; a quarter more counts as large.
    const double threshold = 1.25 * adapter->GetAdaptation().maximum;
    // A ceiling of zero gives nothing to compare against, so the previous selection stands.
    if (threshold == 0)
        return;
    // With a ceiling of 720 the threshold is 900: a visible tile 900 high is not large, one 901
    // high is. Outside the grid the set stays empty, which clears an earlier selection.
    std::set<std::string> large;
    if (layout == Grid) {
        for (const auto &[id, entry] : registry) {
            const StreamController *tile = entry->GetTile();
            if (tile && tile->IsVideoVisible() && tile->height() > threshold)
                large.insert(id);
        }
    }
    // Compared as sets, so only a change of members is announced and not every visibility pass
    // reaches the adapter.
    if (std::set<std::string>(visibleGridList.begin(), visibleGridList.end()) == large)
        return;
    visibleGridList.assign(large.begin(), large.end());
    emit visibleGridThumbnailsChanged(visibleGridList);
}

void ThumbnailsController::UpdateAdaptiveStreams(const std::vector<std::string> &large)
{
    const auto locked = room.lock();
    if (const auto adapter = locked ? locked->GetServices().GetVideoQualityAdapter() : nullptr)
        adapter->UpdateAdaptiveStreams(locked->GetPrimaryStream(), large);
}

void ThumbnailsController::OnPrimaryStreamChanged(const std::string &primary, const std::string &previous)
{
    {
        // Both tiles are checked because being primary counts towards wanting video: the new one
        // can subscribe at once, the old one starts its delay if it is off screen. An id without a
        // tile is passed over. The lock ends before the adapter is called.
        std::lock_guard lock(registryMutex);
        for (const auto &id : {primary, previous})
            if (const auto found = registry.find(id); found != registry.end())
                found->second->UpdateVideoSubscription();
    }
    const auto locked = room.lock();
    if (const auto adapter = locked ? locked->GetServices().GetVideoQualityAdapter() : nullptr)
        adapter->UpdateAdaptiveStreams(primary, visibleGridList);
}

void ThumbnailsController::ResetVisibleGrid()
{
    // In the other layouts the next visibility pass empties the list. In the grid the empty list
    // is announced even if it was empty already.
    if (layout != Grid)
        return;
    visibleGridList.clear();
    emit visibleGridThumbnailsChanged(visibleGridList);
}

void ThumbnailsController::attachThumbnails(bool isAttached, int detachLayout)
{
    // The large tiles are withdrawn before the strip changes windows; a later visibility pass
    // selects them again from their new heights.
    ResetVisibleGrid();
    RunOnLiveRoom(isAttached, false, detachLayout);
}

void ThumbnailsController::closeThumbnails()
{
    ResetVisibleGrid();
    // Takes the attach path with the close flag set; the layout argument is not read there.
    RunOnLiveRoom(true, true, 0);
}

// Queued: the action may come from inside the strip's own input handling, which the room's window
// changes tear down.
void ThumbnailsController::RunOnLiveRoom(bool attach, bool close, int detachLayout)
{
    // Rooms of another kind have no strip windows to act on, so the call does nothing.
    auto locked = std::dynamic_pointer_cast<LiveRoom>(room.lock());
    if (!locked)
        return;
    // Taken before the move below: the order in which call arguments are evaluated is unspecified,
    // so reading the pointer there could find it already emptied. The lambda's shared pointer
    // keeps the room alive until it has run.
    LiveRoom *target = locked.get();
    RunOnThreadOf(
        target,
        [locked = std::move(locked), attach, close, detachLayout] {
            if (!attach) {
                locked->GetWindows().DetachThumbnails(detachLayout);
                return;
            }
            // Attaching and closing both end the separate window. They differ in the flag:
            // attaching passes false and shows the strip again, closing passes true and hides it.
            locked->GetWindows().CloseThumbnailsWindow();
            locked->GetWindows().SetThumbnailsHidden(close, close);
        },
        HandOffTiming::Later);
}

void ThumbnailsController::toggleParticipantList()
{
    if (const auto locked = std::dynamic_pointer_cast<LiveRoom>(room.lock()))
        locked->ToggleParticipantList();
}
