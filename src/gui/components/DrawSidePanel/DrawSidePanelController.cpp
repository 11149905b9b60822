/*
 * Applies the panel's edits to a local tool state and passes them on to the room. Most setters go
 * through WriteThrough, which locks the room, applies the change and hands over the complete
 * state; its result tells the setter whether to emit its signal. SetStreamRoom has to come first,
 * since it stores the room, loads the saved values and connects the room's signals. When remote
 * app control starts in the room, the panel closes itself.
 */
#include "DrawSidePanelController.h"

#include "room/RoomAccess.h"
#include "room/StreamRoom.h"

namespace {

const QStringList FontFamilies{
    "Arial",          "Arial Black",    "Arial Narrow",    "Bahnschrift",     "Baskerville", "Book Antiqua",
    "Calibri",        "Century Gothic", "Courier New",     "Garamond",        "Georgia",     "Impact",
    "Papyrus",        "Tahoma",         "Times New Roman", "Trebuchet MS",    "Verdana",
};

bool IsComplexShape(DrawingsShapeType shape)
{
    // Relies on the order of the enumeration: a shape placed between these two values becomes a
    // complex shape as well.
    return shape >= DrawingsShapeType::DrawingsLine && shape <= DrawingsShapeType::Square;
}

} // namespace

DrawSidePanelController::DrawSidePanelController(QQuickItem *parent) : QQuickItem(parent), fonts(FontFamilies) {}

DrawSidePanelController::~DrawSidePanelController() = default;

// The template is defined in this source file, so it can only be used from here.
template<typename Change>
bool DrawSidePanelController::WriteThrough(Change change)
{
    const auto room = streamRoom.lock();
    if (!room)
        return false;
    // Runs only once the room is locked, so without a room the local state keeps its old values
    // and the caller gets false.
    change(toolState);
    room->GetDrawings().SetToolState(toolState, true);
    return true;
}

void DrawSidePanelController::SetStreamRoom(const std::shared_ptr<StreamRoom> &room)
{
    // Stored before LoadToolState, which returns early when it finds no room.
    streamRoom = room;
    LoadToolState();
    if (!room)
        return;
    // Passing this as the context object removes the connection with the panel, so the lambda
    // cannot run on a destroyed item.
    connect(room.get(), &StreamRoom::RemoteAppControlStarted, this, [this] { SetOpened(false); });
    connect(&room->GetDetails(), &RoomDetails::RoomAccessChanged, this, &DrawSidePanelController::RoomAccessChanged);
    emit RoomAccessChanged();
}

void DrawSidePanelController::LoadToolState()
{
    const auto room = streamRoom.lock();
    if (!room)
        return;
    // Load does not touch the enabled field, so reloading the settings does not switch drawing on
    // or off.
    DrawingsToolState::Load(toolState);
    // Each loaded property is announced, the widths included. This is the only place that
    // announces the widths, so it is what puts the sliders in their saved positions.
    emit PrimaryColorChanged();
    emit SecondaryColorChanged();
    emit ShapeWidthChanged();
    emit PencilWidthChanged();
    emit EraserWidthChanged();
    emit FontSizeChanged();
    emit IsFontBoldChanged();
    emit IsFontItalicizedChanged();
    emit FontNameChanged();
    emit ComplexShapeChanged();
}

RoomAccess *DrawSidePanelController::GetRoomAccess() const
{
    const auto room = streamRoom.lock();
    return room ? room->GetDetails().GetRoomAccess().get() : nullptr;
}

void DrawSidePanelController::SetOpened(bool value)
{
    if (value == opened)
        return;
    // Assigned before the write, because the lambda copies this member into the state.
    opened = value;
    if (WriteThrough([&](DrawingsToolState &state) { state.enabled = opened; }))
        emit OpenedChanged();
}

void DrawSidePanelController::SetPrimaryColor(const QColor &color)
{
    if (WriteThrough([&](DrawingsToolState &state) { state.primaryColor = color; }))
        emit PrimaryColorChanged();
}

void DrawSidePanelController::SetSecondaryColor(const QColor &color)
{
    if (WriteThrough([&](DrawingsToolState &state) { state.secondaryColor = color; }))
        emit SecondaryColorChanged();
}

void DrawSidePanelController::SetComplexShapeSelected(DrawingsShapeType shape)
{
    // Changes the local copy and its property only; the room receives the value with the next
    // write.
    toolState.complexSelectedShape = shape;
    emit ComplexShapeChanged();
}

void DrawSidePanelController::clickShape(DrawingsShapeType shape)
{
    // The nested SetComplexShapeSelected edits the same toolState that state refers to, before it
    // is handed over, so both shapes reach the room in one write. Picking a shape outside the
    // complex range leaves the remembered complex shape as it was.
    WriteThrough([&](DrawingsToolState &state) {
        state.selectedShape = shape;
        if (IsComplexShape(shape))
            SetComplexShapeSelected(shape);
    });
}

void DrawSidePanelController::clearAll()
{
    if (const auto room = streamRoom.lock())
        room->GetDrawings().ClearAll();
}

// The width sliders write twice their position and bind to these properties: announcing the new
// value would move the slider under the user's hand, so the widths change silently.
void DrawSidePanelController::setShapeWidth(int value)
{
    // The result is ignored, since there is no signal to hold back when the room is gone.
    WriteThrough([&](DrawingsToolState &state) { state.shapeStrokeWidth = value; });
}

void DrawSidePanelController::setDrawWidth(int value)
{
    WriteThrough([&](DrawingsToolState &state) { state.pencilStrokeWidth = value; });
}

void DrawSidePanelController::setEraserWidth(int value)
{
    WriteThrough([&](DrawingsToolState &state) { state.eraserStrokeWidth = value; });
}

void DrawSidePanelController::setFontFamily(const QString &value)
{
    // The name is not checked against the offered fonts.
    if (WriteThrough([&](DrawingsToolState &state) { state.fontFamilyName = value.toStdString(); }))
        emit FontNameChanged();
}

void DrawSidePanelController::setFontSize(float value)
{
    if (WriteThrough([&](DrawingsToolState &state) { state.fontSize = value; }))
        emit FontSizeChanged();
}

void DrawSidePanelController::useBoldFont(bool value)
{
    if (WriteThrough([&](DrawingsToolState &state) { state.useBoldFont = value; }))
        emit IsFontBoldChanged();
}

void DrawSidePanelController::useItalicizedFont(bool value)
{
    if (WriteThrough([&](DrawingsToolState &state) { state.useItalicizedFont = value; }))
        emit IsFontItalicizedChanged();
}
