/*
 * Binds the canvas to one stream and turns changes of that stream, its room and its undo engine
 * into layer updates and property signals. Changes of the drawings go through DrawingsChangeEvent,
 * which first matches the set of layers to the authors and then repaints. Changes of size, scale
 * mode or visibility repaint the layers already there. Both paths end in RepaintLayer, which hands
 * a layer its shapes and the placement for the canvas's present size. The room is locked anew at
 * each use and may be gone by then.
 */
#include "DrawingsCanvasController.h"

#include "DrawingsCanvasParticipantController.h"
#include "DrawingsPlacement.h"

#include "room/Drawings/DrawingsActionEngine.h"
#include "room/Drawings/DrawingsShape.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Logger.h"

#include <QQmlEngine>

DrawingsCanvasController::DrawingsCanvasController(QQuickItem *parent) : QQuickItem(parent)
{
    // Hidden until SetStream binds a stream whose video display is enabled.
    setVisible(false);
}

DrawingsCanvasController::~DrawingsCanvasController()
{
    // The layers are under C++ ownership, and setParentItem gives them only a visual parent, so
    // nothing else deletes them with the canvas.
    for (DrawingsCanvasParticipantController *layer : std::as_const(participantControllers)) {
        layer->setVisible(false);
        layer->setParentItem(nullptr);
        delete layer;
    }
    participantControllers.clear();
    DisconnectStream();
}

void DrawingsCanvasController::SetStream(const std::shared_ptr<StreamItem> &newStream)
{
    // Binding the same stream again must not reach DisconnectStream, which would drop the shape in
    // progress.
    if (newStream == stream)
        return;
    // Has to run while `stream` is still the old one, because it finds the old room and engine
    // through it.
    DisconnectStream();
    stream = newStream;
    if (stream) {
        connect(stream.get(), &DrawingsSource::DrawingsChanged, this, &DrawingsCanvasController::DrawingsChangeEvent);
        // The drawings lie on the video: a new size of it moves them, and the first one shows those
        // that came before it.
        connect(stream.get(), &StreamItem::SourceWidthChanged, this, &DrawingsCanvasController::RepaintLayers);
        connect(stream.get(), &StreamItem::SourceHeightChanged, this, &DrawingsCanvasController::RepaintLayers);
        // `this` is passed as the context object, so the disconnect by receiver in
        // DisconnectStream removes this lambda too.
        connect(stream.get(), &StreamItem::IsVideoDisplayEnabledChanged, this, [this] {
            emit ActionsEnabledChanged();
            setVisible(stream && stream->IsVideoDisplayEnabled());
        });
        if (const auto room = stream->GetRoom().lock()) {
            connect(room.get(), &StreamRoom::DrawingsEnabledChanged, this, &DrawingsCanvasController::ActionsEnabledChanged);
            connect(room.get(), &StreamRoom::DrawingsEnabledChanged, this,
                    &DrawingsCanvasController::RelinquishRemoteAppControl);
        }
        const auto engine = stream->GetActionEngine();
        connect(engine.get(), &DrawingsActionEngine::CanRedoChanged, this, &DrawingsCanvasController::CanRedoChanged);
        connect(engine.get(), &DrawingsActionEngine::CanUndoChanged, this, &DrawingsCanvasController::CanUndoChanged);
        // CanUndo, CanRedo and GetActionsEnabled now read another stream, so bound views are told
        // to read them again.
        emit CanRedoChanged();
        emit CanUndoChanged();
        emit ActionsEnabledChanged();
    }
    setVisible(stream && stream->IsVideoDisplayEnabled());
    emit StreamChanged();
    // Queued, so the layers are matched once control is back in the event loop. The slot reads
    // whichever stream is bound by then, so several bindings in a row all settle on the last one.
    QMetaObject::invokeMethod(this, &DrawingsCanvasController::DrawingsChangeEvent, Qt::QueuedConnection);
}

// Drops the shape in progress uncommitted, since it was drawn for this stream, and cuts the
// connections made in SetStream. `stream` itself stays set, and replacing it is left to the
// caller.
void DrawingsCanvasController::DisconnectStream()
{
    if (!stream)
        return;
    disconnect(stream.get(), nullptr, this, nullptr);
    ClearCurrentShape();
    if (const auto room = stream->GetRoom().lock())
        disconnect(room.get(), nullptr, this, nullptr);
    disconnect(stream->GetActionEngine().get(), nullptr, this, nullptr);
}

void DrawingsCanvasController::SetVideoScaleMode(int mode)
{
    if (videoScaleMode == mode)
        return;
    videoScaleMode = mode;
    RepaintLayers();
}

// The property is the host's flag combined with the state of the stream and room, so it can read
// false right after true was written. That is why ActionsEnabledChanged is also emitted when the
// video display or the room's drawings switch changes.
bool DrawingsCanvasController::GetActionsEnabled() const
{
    if (!actionsEnabled || !stream)
        return false;
    const auto room = stream->GetRoom().lock();
    return room && room->GetDrawings().IsEnabled() && stream->IsVideoDisplayEnabled();
}

void DrawingsCanvasController::SetActionsEnabled(bool enabled)
{
    if (actionsEnabled == enabled)
        return;
    actionsEnabled = enabled;
    emit ActionsEnabledChanged();
}

bool DrawingsCanvasController::CanUndo() const
{
    return stream && stream->GetActionEngine()->CanUndo();
}

bool DrawingsCanvasController::CanRedo() const
{
    return stream && stream->GetActionEngine()->CanRedo();
}

// Dereferences `stream` unchecked. undo, redo and clearAll call it only after they have got a room
// through the stream.
std::string DrawingsCanvasController::StreamKey() const
{
    return stream->GetStreamIdentifier().ToString(true);
}

void DrawingsCanvasController::undo()
{
    if (const auto room = stream ? stream->GetRoom().lock() : nullptr)
        room->GetDrawings().Undo(StreamKey());
}

void DrawingsCanvasController::redo()
{
    if (const auto room = stream ? stream->GetRoom().lock() : nullptr)
        room->GetDrawings().Redo(StreamKey());
}

void DrawingsCanvasController::clearAll()
{
    if (const auto room = stream ? stream->GetRoom().lock() : nullptr)
        room->GetDrawings().ClearStream(StreamKey());
}

void DrawingsCanvasController::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The canvas's new size moves the video and the drawings with it.
    if (newGeometry.size() != oldGeometry.size())
        RepaintLayers();
}

void DrawingsCanvasController::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // A hidden layer paints nothing: what came while the canvas was hidden shows once it is back.
    if (change == ItemVisibleHasChanged && value.boolValue)
        RepaintLayers();
}

// Computed on demand from the item's current size, in the item's own coordinates with the origin
// at its top left. Without a stream the result is a default placement, whose empty draw rectangle
// makes IsValid false.
DrawingsPlacement DrawingsCanvasController::Placement() const
{
    return stream ? DrawingsPlacement::Compute(*stream, QRectF(0, 0, width(), height()), videoScaleMode)
                  : DrawingsPlacement{};
}

void DrawingsCanvasController::RepaintLayers()
{
    const DrawingsPlacement placement = Placement();
    for (DrawingsCanvasParticipantController *layer : std::as_const(participantControllers))
        RepaintLayer(*layer, placement);
}

void DrawingsCanvasController::RepaintLayer(DrawingsCanvasParticipantController &layer,
                                            const DrawingsPlacement &placement) const
{
    const std::string &author = layer.GetAuthorId();
    const QRectF bounds(0, 0, width(), height());
    // An empty refresh shrinks the layer to nothing, so old strokes do not stay at a place that no
    // longer holds.
    if (!stream || author.empty() || !placement.IsValid()) {
        layer.Refresh({}, {}, bounds);
        return;
    }
    auto shapes = stream->GetShapesOf(author);
    const auto room = stream->GetRoom().lock();
    // Added last, the shape in progress paints over the user's committed ones. An eraser in
    // progress depends on this order, as it can clear only what was painted before it.
    if (currentShape && room && room->GetUserId() == author)
        shapes.push_back(currentShape);
    layer.Refresh(std::move(shapes), placement, bounds);
}

// Matches the layers to the stream's authors, then repaints them. With layers for A, B and the
// local user L, and B as the only author left, A's layer goes, while L's stays only if a shape is
// in progress. keys() returns a copy, so removing entries from the map inside the loop is fine.
void DrawingsCanvasController::DrawingsChangeEvent()
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    if (!room)
        return;
    const auto authors = stream->GetAuthors();
    const std::string localUser = room->GetUserId();
    // The local user's layer also holds the shape in progress.
    for (const auto &author : participantControllers.keys())
        if (!authors.count(author) && !(author == localUser && currentShape))
            RemoveParticipantController(author);
    for (const auto &author : authors)
        EnsureParticipantController(author, author == localUser);
    RepaintLayers();
}

// Returns the author's layer, making it on first need; `isLocal` matters only then. A failed
// creation gives null and records nothing, so the next change of the drawings tries again.
DrawingsCanvasParticipantController *DrawingsCanvasController::EnsureParticipantController(const std::string &authorId, bool isLocal)
{
    if (auto *existing = participantControllers.value(authorId))
        return existing;
    auto *layer = DrawingsCanvasParticipantController::CreateParticipantController(qmlEngine(this), this, authorId);
    if (!layer) {
        LOG(Corvanta::Logger::Warning, "DrawingsCanvas", "Cannot create the drawing layer of %s", authorId.c_str());
        return nullptr;
    }
    // The local user's strokes lie above everyone else's, whatever order the layers were made in.
    layer->setZ(isLocal ? 1 : 0);
    participantControllers.insert(authorId, layer);
    return layer;
}

void DrawingsCanvasController::RemoveParticipantController(const std::string &authorId)
{
    // The entry leaves the map first, so no later repaint reaches a layer that is waiting for
    // deleteLater. Hidden and without a parent item, the layer is out of the scene at once.
    DrawingsCanvasParticipantController *layer = participantControllers.take(authorId);
    if (!layer)
        return;
    layer->setVisible(false);
    layer->setParentItem(nullptr);
    layer->deleteLater();
}

// Pointer and key input repaints just this one layer. It may have to be created here, because a
// user's first stroke is not yet among the stream's shapes. Once a commit has cleared
// currentShape, the call does nothing.
void DrawingsCanvasController::RepaintLocalParticipant()
{
    const auto room = stream && currentShape ? stream->GetRoom().lock() : nullptr;
    if (!room)
        return;
    if (auto *layer = EnsureParticipantController(room->GetUserId(), true))
        RepaintLayer(*layer, Placement());
}

void DrawingsCanvasController::ClearCurrentShape()
{
    // Others may still hold the shape, for example the stream after a commit, so the connection is
    // cut and not left to end with the shape.
    if (currentShape)
        disconnect(currentShape.get(), &DrawingsShape::ShapeCommitted, this, nullptr);
    currentShape.reset();
}

// Called at both turns of the room's drawings switch, but goes on only when drawing is now
// enabled. It then gives up control of the remote app if the local user holds it.
void DrawingsCanvasController::RelinquishRemoteAppControl()
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    if (!room || !room->GetDrawings().IsEnabled())
        return;
    const auto app = stream->GetRemoteApp();
    if (app && app->HasControl())
        app->RelinquishControl();
}
