#pragma once

#include "DrawingsColor.h"
#include "DrawingsShape.h"

#include <QPainterPath>

#include <cstdint>
#include <memory>

// The pencil: a smoothed freehand curve through the midpoints of the accepted mouse positions, or a
// round dot for a click without movement.
class DrawingsLinePath : public DrawingsShape {
public:
    DrawingsLinePath();
    static std::shared_ptr<DrawingsShape> FromJson(const nlohmann::json &data);
    static std::shared_ptr<DrawingsLinePath> LinePathFromJson(const nlohmann::json &data);

    void SetPointColor(const DrawingsColor &color) { pointColor = color; }
    void AddPoint(QPointF point);

    void StartAt(double x, double y) override;
    void ExtendTo(double x, double y) override;
    void OnMouseRelease(QPointF point, Qt::MouseButton button, bool inside) override;
    nlohmann::json ToJson() const override;
    void Paint(QPainter *painter) override;
    QRectF Extent() const override;
    DrawingsShapeType GetType() const override { return DrawingsShapeType::DrawingsLinePath; }

protected:
    DrawingsLinePath(const DrawingsLinePath &other);
    // The path's elements as [x, y] pairs: start point, then each cubic's two control points and end.
    nlohmann::json PathPairs() const;

    QPainterPath path;
    QPointF lastPoint;
    DrawingsColor pointColor;
    bool isDot = false;
    // Wall clock, 100-nanosecond ticks since 1970: the pace filter of ExtendTo.
    std::int64_t lastPointTime = 0;
};
