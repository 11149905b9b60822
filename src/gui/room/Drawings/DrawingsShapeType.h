#pragma once

#include <QObject>

// The drawing tools and the kinds of shape they make. The values cross to QML as integers and the
// shapes dropdown declares the same list in the same order.
namespace DrawingsShapes {
Q_NAMESPACE

enum class DrawingsShapeType : int {
    DrawingsLinePath = 0,
    DrawingsLine = 1,
    Arrow = 2,
    Dash = 3,
    Circle = 4,
    Square = 5,
    Text = 6,
    DrawingsErasedLinePath = 7,
};
Q_ENUM_NS(DrawingsShapeType)

} // namespace DrawingsShapes

using DrawingsShapeType = DrawingsShapes::DrawingsShapeType;
