/*
 * Takes a shape from press to commit and wraps its data in the common record. A left press inside
 * calls StartAt, moves call ExtendTo, and the release commits if the press was inside; after that
 * these handlers no longer start or extend the shape.
 */
#include "DrawingsShape.h"

#include <nlohmann/json.hpp>

DrawingsShape::DrawingsShape() = default;

// A QObject cannot be copied, so the base starts afresh and signal connections stay with the
// original.
DrawingsShape::DrawingsShape(const DrawingsShape &other)
    : QObject(), controlId(other.controlId), strokeWidth(other.strokeWidth), pressed(other.pressed),
      committed(other.committed)
{
}

void DrawingsShape::OnMousePress(QPointF point, Qt::MouseButton button, bool inside)
{
    if (committed || button != Qt::LeftButton)
        return;
    if (inside)
        StartAt(point.x(), point.y());
    pressed = inside;
}

void DrawingsShape::OnMouseRelease(QPointF, Qt::MouseButton, bool)
{
    if (!committed && pressed)
        Commit();
    pressed = false;
}

void DrawingsShape::OnMouseMove(QPointF point, Qt::MouseButtons buttons, bool inside)
{
    // An exact comparison: holding a second button as well pauses the drawing.
    if (!committed && inside && buttons == Qt::LeftButton)
        ExtendTo(point.x(), point.y());
}

void DrawingsShape::OnKeyPress(QKeyEvent *) {}

void DrawingsShape::Commit()
{
    // Set before the signal, so a slot already sees IsCommitted() as true.
    committed = true;
    emit ShapeCommitted();
}

nlohmann::json DrawingsShape::MakeRecord(const char *className, nlohmann::json data) const
{
    return nlohmann::json{{"className", className}, {"controlId", controlId}, {"data", std::move(data)},
                          {"id", controlId}};
}
