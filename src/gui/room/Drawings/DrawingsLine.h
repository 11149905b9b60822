#pragma once

#include "DrawingsColor.h"
#include "DrawingsShape.h"

#include <cstdint>
#include <memory>

// The straight-line tools: a plain line, an arrow (a filled head at the end point) or a dashed line.
class DrawingsLine : public DrawingsShape {
public:
    static std::shared_ptr<DrawingsShape> FromJson(const nlohmann::json &data);

    virtual void SetColor(const DrawingsColor &newColor) { color = newColor; }
    void SetDash(std::uint32_t length) { dash = length; }
    void SetArrow(bool hasArrow) { arrow = hasArrow; }

    void StartAt(double x, double y) override;
    void ExtendTo(double x, double y) override;
    nlohmann::json ToJson() const override;
    void Paint(QPainter *painter) override;
    QRectF Extent() const override;
    DrawingsShapeType GetType() const override;

private:
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    DrawingsColor color;
    std::uint32_t dash = 0;
    bool arrow = false;
};
