// The local user's undo, redo and clearing: the history says which shapes the user now has, the
// canvas is rebuilt from it and the others are told, one message per shape.
#include "DrawingsManager.h"

#include "DrawingsAction.h"
#include "DrawingsActionEngine.h"
#include "DrawingsRoom.h"
#include "DrawingsShape.h"
#include "room/RoomAccess.h"
#include "room/RoomDetails.h"
#include "room/StreamItem.h"

#include "Corvanta/StreamIdentifier.h"

namespace {

// What one action needs from a stream, gathered once; the shared pointers keep the stream and its
// history alive until the action is done.
struct LocalDrawing {
    std::shared_ptr<StreamItem> stream;
    std::shared_ptr<DrawingsActionEngine> engine;
    std::string userId;
    Corvanta::StreamIdentifier identifier;
};

// Dereferences both arguments, so callers must have checked the room and the stream first.
LocalDrawing Resolve(const std::shared_ptr<const DrawingsRoom> &room, const std::shared_ptr<StreamItem> &stream)
{
    return {stream, stream->GetActionEngine(), room->GetDetails().GetUserId(),
            Corvanta::StreamIdentifier(stream->GetStreamIdentifier().ToString(true), true)};
}

// The others first drop the user's shapes on the stream, then receive the current ones again.
void ResendAll(DrawingsManager &sender, const LocalDrawing &local)
{
    // The user's shapes leave the canvas first, as the loop adds every current one again. For
    // three shapes four messages go out: an empty one with clearCanvas set, then one per shape.
    local.stream->RemoveShapesOf(local.userId);
    sender.BroadcastShapes({}, local.identifier, true, false);
    for (const auto &shape : local.engine->GetShapes()) {
        local.stream->AddShape(local.userId, shape);
        sender.SendShape(shape, local.identifier);
    }
}

void ClearLocalDrawing(DrawingsManager &sender, const LocalDrawing &local)
{
    // The history is asked first: if it returns false, the canvas stays as it is and nothing is
    // sent. The others are told only if the removal from the canvas also succeeds.
    if (!local.engine->RecordClearAll())
        return;
    if (!local.stream->RemoveShapesOf(local.userId))
        return;
    sender.BroadcastShapes(local.engine->GetShapes(), local.identifier, true, false);
}

} // namespace

void DrawingsManager::Undo(const std::string &streamId)
{
    const auto locked = room.lock();
    const auto stream = locked ? locked->GetStream(streamId) : nullptr;
    if (!stream)
        return;
    const auto local = Resolve(locked, stream);
    if (local.engine->Undo())
        ResendAll(*this, local);
}

void DrawingsManager::Redo(const std::string &streamId)
{
    const auto locked = room.lock();
    const auto stream = locked ? locked->GetStream(streamId) : nullptr;
    if (!stream)
        return;
    const auto local = Resolve(locked, stream);
    int kind = -1;
    if (!local.engine->Redo(kind))
        return;
    const auto shapes = local.engine->GetShapes();
    // A redone creation costs one message in place of a full resend. This relies on the history
    // listing the redone shape last, and back() needs the check for an empty list.
    if (kind == DrawingsAction::CreateShapeType && !shapes.empty()) {
        local.stream->AddShape(local.userId, shapes.back());
        SendShape(shapes.back(), local.identifier);
    } else {
        ResendAll(*this, local);
    }
}

void DrawingsManager::ClearStreamDrawings(const std::string &streamId)
{
    const auto locked = room.lock();
    const auto stream = locked ? locked->GetStream(streamId) : nullptr;
    if (stream)
        ClearLocalDrawing(*this, Resolve(locked, stream));
}

void DrawingsManager::ClearAllDrawings()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    for (const auto &stream : locked->GetStreams()) {
        const auto local = Resolve(locked, stream);
        ClearLocalDrawing(*this, local);
        const auto access = locked->GetDetails().GetRoomAccess();
        // Clear() stands last in the condition, so it runs only for a user with the right to
        // delete everybody's drawings; for others ClearLocalDrawing has already done all there is.
        // With the right, a stream can get two messages: one for the user's own shapes, then one
        // with clearAllCanvas set.
        if (access && access->UserCanDeleteAllDrawings() && local.engine->Clear()) {
            local.stream->ClearShapes();
            BroadcastShapes(local.engine->GetShapes(), local.identifier, true, true);
        }
    }
}
