/*
 * Reads, writes and paints a rectangle, leaving the box's data and geometry to its base class.
 */
#include "DrawingsRectangle.h"

#include <nlohmann/json.hpp>

#include <QPainter>

std::shared_ptr<DrawingsShape> DrawingsRectangle::FromJson(const nlohmann::json &data)
{
    auto shape = std::make_shared<DrawingsRectangle>();
    shape->ReadData(data);
    return shape;
}

nlohmann::json DrawingsRectangle::ToJson() const
{
    return MakeRecord("Rectangle", DataToJson());
}

void DrawingsRectangle::Paint(QPainter *painter)
{
    // An invalid fill colour suppresses the outline too, not just the filling.
    if (!painter->isActive() || !(strokeWidth > 0) || !fillColor.isValid())
        return;
    const QRect box = PaintRect();
    // A box without width or height is not drawn, not even as a line.
    if (box.isEmpty())
        return;
    painter->setBrush(QBrush(fillColor));
    painter->setPen(QPen(strokeColor, strokeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawRects(&box, 1);
}
