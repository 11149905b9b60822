// The canvas item's input: the pointer and keys become a shape of the current tool, which is sent
// and recorded when it commits itself.
#include "DrawingsCanvasController.h"

#include "DrawingsPlacement.h"

#include "room/Drawings/DrawingsEllipse.h"
#include "room/Drawings/DrawingsErasedLinePath.h"
#include "room/Drawings/DrawingsLine.h"
#include "room/Drawings/DrawingsRectangle.h"
#include "room/Drawings/DrawingsTextBox.h"
#include "room/Drawings/DrawingsToolState.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <QKeyEvent>
#include <QUuid>

// Gives the pointer in reference units and tells whether it lies on the video. The inside test
// uses the unmapped point, because videoRect is in item coordinates. With an invalid placement the
// point comes back unmapped and counts as outside, so no shape can start there.
DrawingsCanvasController::MappedPoint DrawingsCanvasController::MapInput(double x, double y) const
{
    const QPointF point(x, y);
    const auto placement = Placement();
    if (!placement.IsValid())
        return {point, false};
    return {placement.ToReference(point), placement.videoRect.contains(point)};
}

void DrawingsCanvasController::mousePressed(double x, double y, Qt::MouseButton button)
{
    // Without a displayed video, or with drawing disabled, a press gives up the focus, so keys
    // stop coming here. A press of another button further down returns with the focus unchanged.
    if (!stream || !stream->IsVideoDisplayEnabled()) {
        setFocus(false);
        return;
    }
    const auto room = stream->GetRoom().lock();
    if (!room || !room->GetDrawings().IsEnabled()) {
        setFocus(false);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const auto mapped = MapInput(x, y);
    // Must come before the test of currentShape: finishing or dropping the old text empties it,
    // and the same press can then start a shape of the new tool.
    FinishTextOfEarlierTool(room->GetDrawings().GetToolState().selectedShape, mapped.point);
    // A new shape starts only on the video and only when none is in progress. A shape already
    // there, such as an open text box, gets the press even from outside, with `inside` false.
    if (mapped.inside && !currentShape) {
        CreateCurrentShape();
        setFocus(true);
        forceActiveFocus();
    }
    // CreateCurrentShape may have made nothing, hence the test. The local copy keeps the shape
    // alive if handling the press commits it and so clears currentShape.
    if (const auto shape = currentShape) {
        shape->OnMousePress(mapped.point, Qt::LeftButton, mapped.inside);
        RepaintLocalParticipant();
    }
}

// A text in progress belongs to the text tool. Once another tool is chosen, a press on the box still
// moves it, while a press anywhere else finishes it (an empty one is dropped), so that the press can
// start a shape of the new tool.
void DrawingsCanvasController::FinishTextOfEarlierTool(DrawingsShapeType tool, QPointF point)
{
    // The cast gives null when there is no shape or it is not a text, so shapes of other kinds
    // pass through untouched. The point is already in reference units, the space the box's
    // rectangle is compared in.
    const auto text = std::dynamic_pointer_cast<DrawingsTextBox>(currentShape);
    if (!text || tool == DrawingsShapeType::Text || text->GetRect().contains(point))
        return;
    // Commit leads to CurrentShapeCommit, which clears currentShape and sends the text, so nothing
    // is left to drop here.
    if (!text->GetText().isEmpty()) {
        text->Commit();
        return;
    }
    ClearCurrentShape();
    // The dropped text leaves the local layer, and the layer goes where the user has drawn nothing else.
    DrawingsChangeEvent();
}

void DrawingsCanvasController::mouseMove(double x, double y, Qt::MouseButtons buttons)
{
    // Moves without the left button are ignored, so hovering does not alter a text that is still
    // open after the button went up.
    if (!currentShape || !stream || !stream->IsVideoDisplayEnabled() || !(buttons & Qt::LeftButton))
        return;
    forceActiveFocus();
    const auto mapped = MapInput(x, y);
    const auto shape = currentShape;
    // Points off the video are passed on too, marked as outside, so a drag that leaves the video
    // still reaches the shape.
    shape->OnMouseMove(mapped.point, Qt::LeftButton, mapped.inside);
    RepaintLocalParticipant();
}

void DrawingsCanvasController::mouseReleased(double x, double y, Qt::MouseButton button)
{
    if (!currentShape || !stream || !stream->IsVideoDisplayEnabled() || button != Qt::LeftButton)
        return;
    const auto mapped = MapInput(x, y);
    // The commit inside this call drops the canvas's own reference to the shape.
    const auto shape = currentShape;
    shape->OnMouseRelease(mapped.point, Qt::LeftButton, mapped.inside);
    // Serves a shape that is still in progress after the release. After a commit, currentShape is
    // empty and this returns at once.
    RepaintLocalParticipant();
}

bool DrawingsCanvasController::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (currentShape && stream && hasActiveFocus()) {
            // Held locally because a key may commit the shape, which clears currentShape while the
            // shape is still needed for the type test below.
            const auto shape = currentShape;
            shape->OnKeyPress(static_cast<QKeyEvent *>(event));
            if (shape->GetType() == DrawingsShapeType::Text)
                RepaintLocalParticipant();
        } else {
            // With no shape to type into, the canvas gives up the focus. In both cases the event
            // still goes on to the base class.
            setFocus(false);
        }
    }
    return QQuickItem::event(event);
}

// Builds an empty shape for the selected tool. currentShape stays null when there is no room, the
// tools are disabled or the tool has no shape here, so callers must test it afterwards.
void DrawingsCanvasController::CreateCurrentShape()
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    if (!room)
        return;
    const DrawingsToolState tools = room->GetDrawings().GetToolState();
    if (!tools.enabled)
        return;
    std::shared_ptr<DrawingsShape> shape;
    switch (tools.selectedShape) {
    case DrawingsShapeType::DrawingsLinePath:
        shape = std::make_shared<DrawingsLinePath>();
        break;
    case DrawingsShapeType::DrawingsLine:
    case DrawingsShapeType::Arrow:
    case DrawingsShapeType::Dash: {
        // Arrow and dash are plain lines with a property set. It has to be set here, because
        // ApplyToolState picks its branch by the shape's own type and does not look at the
        // selected tool.
        auto line = std::make_shared<DrawingsLine>();
        if (tools.selectedShape == DrawingsShapeType::Arrow)
            line->SetArrow(true);
        if (tools.selectedShape == DrawingsShapeType::Dash)
            line->SetDash(std::uint32_t(tools.shapeStrokeWidth * 2.0));
        shape = line;
        break;
    }
    case DrawingsShapeType::Circle:
        shape = std::make_shared<DrawingsEllipse>();
        break;
    case DrawingsShapeType::Square:
        shape = std::make_shared<DrawingsRectangle>();
        break;
    case DrawingsShapeType::Text: {
        auto text = std::make_shared<DrawingsTextBox>();
        text->SetText({});
        shape = text;
        break;
    }
    case DrawingsShapeType::DrawingsErasedLinePath:
        shape = std::make_shared<DrawingsErasedLinePath>(DrawingsLinePath());
        break;
    default:
        return;
    }
    // Assigned before ApplyToolState, which works on currentShape and returns if it is empty.
    currentShape = shape;
    ApplyToolState();
    connect(shape.get(), &DrawingsShape::ShapeCommitted, this, &DrawingsCanvasController::CurrentShapeCommit);
}

void DrawingsCanvasController::ApplyToolState()
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    if (!room || !currentShape)
        return;
    const DrawingsToolState tools = room->GetDrawings().GetToolState();
    if (!tools.enabled)
        return;
    // The static casts below rely on GetType matching the class that CreateCurrentShape made.
    DrawingsShape *shape = currentShape.get();
    switch (shape->GetType()) {
    case DrawingsShapeType::DrawingsLinePath:
        static_cast<DrawingsLinePath *>(shape)->SetPointColor(tools.primaryColor);
        shape->SetStrokeWidth(tools.pencilStrokeWidth);
        break;
    case DrawingsShapeType::DrawingsLine:
    case DrawingsShapeType::Arrow:
    case DrawingsShapeType::Dash: {
        auto *line = static_cast<DrawingsLine *>(shape);
        const auto type = line->GetType();
        line->SetColor(tools.primaryColor);
        line->SetStrokeWidth(tools.shapeStrokeWidth);
        if (type == DrawingsShapeType::Arrow)
            line->SetArrow(true);
        // The dash length follows the stroke width, so it is set again along with it: a width of 3
        // gives 6. A fraction in the doubled width is cut off.
        if (type == DrawingsShapeType::Dash)
            line->SetDash(std::uint32_t(tools.shapeStrokeWidth * 2.0));
        break;
    }
    case DrawingsShapeType::Circle:
    case DrawingsShapeType::Square: {
        // Ellipse and rectangle share this base: the primary colour draws the outline and the
        // secondary one fills it.
        auto *box = static_cast<DrawingsBoxShape *>(shape);
        box->SetStrokeColor(tools.primaryColor);
        box->SetFillColor(tools.secondaryColor);
        box->SetStrokeWidth(tools.shapeStrokeWidth);
        break;
    }
    case DrawingsShapeType::Text: {
        auto *text = static_cast<DrawingsTextBox *>(shape);
        text->SetFontFamily(tools.fontFamilyName);
        text->SetFontPixelSize(int(tools.fontSize));
        text->SetBold(tools.useBoldFont);
        text->SetItalic(tools.useItalicizedFont);
        text->SetColor(tools.primaryColor);
        break;
    }
    case DrawingsShapeType::DrawingsErasedLinePath:
        // An eraser takes its own width and no colour.
        shape->SetStrokeWidth(tools.eraserStrokeWidth);
        break;
    }
}

void DrawingsCanvasController::CurrentShapeCommit()
{
    // This copy keeps the shape alive past the clearing. Clearing comes before the checks, so even
    // a shape that cannot be sent frees the canvas for the next press.
    const auto shape = currentShape;
    ClearCurrentShape();
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    if (!stream || !stream->IsVideoDisplayEnabled() || !shape || !room)
        return;
    // The id is set before sending, so the shape that goes out and the one recorded in the stream
    // carry the same one.
    shape->SetControlId(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    room->GetDrawings().SendShape(shape, stream->GetStreamIdentifier());
    stream->AddShape(room->GetUserId(), shape, true);
}
