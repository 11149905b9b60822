#include "DrawingsEllipse.h"

#include <nlohmann/json.hpp>

#include <QPainter>

std::shared_ptr<DrawingsShape> DrawingsEllipse::FromJson(const nlohmann::json &data)
{
    auto shape = std::make_shared<DrawingsEllipse>();
    shape->ReadData(data);
    return shape;
}

nlohmann::json DrawingsEllipse::ToJson() const
{
    return MakeRecord("Ellipse", DataToJson());
}

void DrawingsEllipse::Paint(QPainter *painter)
{
    if (!painter->isActive() || !(strokeWidth > 0) || !fillColor.isValid() || !strokeColor.isValid())
        return;
    const QRect box = PaintRect();
    if (box.isEmpty())
        return;
    painter->setBrush(QBrush(fillColor));
    painter->setPen(QPen(strokeColor, strokeWidth));
    painter->drawEllipse(box);
}
