#include "DrawingsErasedLinePath.h"

#include <nlohmann/json.hpp>

#include <QPainter>

DrawingsErasedLinePath::DrawingsErasedLinePath() = default;

DrawingsErasedLinePath::DrawingsErasedLinePath(const DrawingsLinePath &path) : DrawingsLinePath(path) {}

std::shared_ptr<DrawingsShape> DrawingsErasedLinePath::FromJson(const nlohmann::json &data)
{
    auto eraser = std::make_shared<DrawingsErasedLinePath>(*LinePathFromJson(data));
    eraser->pointColor = DrawingsColor(QColor(0, 0, 0, 0));
    return eraser;
}

nlohmann::json DrawingsErasedLinePath::ToJson() const
{
    auto record = DrawingsLinePath::ToJson();
    record["className"] = "ErasedLinePath";
    record["data"]["pointColor"] = "#000";
    return record;
}

// The eraser only takes away what its author painted before it.
QRectF DrawingsErasedLinePath::Extent() const
{
    return {};
}

void DrawingsErasedLinePath::Paint(QPainter *painter)
{
    if (!painter->isActive() || path.isEmpty() || !(strokeWidth > 0))
        return;
    const auto mode = painter->compositionMode();
    painter->setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter->setBrush(Qt::NoBrush);
    QPen pen(Qt::black, strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->drawPath(path);
    painter->setCompositionMode(mode);
}
