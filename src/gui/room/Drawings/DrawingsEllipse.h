#pragma once

#include "DrawingsBoxShape.h"

#include <memory>

// The ellipse tool: the filled ellipse inscribed in the dragged box.
class DrawingsEllipse : public DrawingsBoxShape {
public:
    static std::shared_ptr<DrawingsShape> FromJson(const nlohmann::json &data);
    nlohmann::json ToJson() const override;
    void Paint(QPainter *painter) override;
    DrawingsShapeType GetType() const override { return DrawingsShapeType::Circle; }
};
