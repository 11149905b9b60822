#pragma once

#include "DrawingsBoxShape.h"

#include <memory>

// The rectangle tool: a filled box with a mitred outline.
class DrawingsRectangle : public DrawingsBoxShape {
public:
    static std::shared_ptr<DrawingsShape> FromJson(const nlohmann::json &data);
    nlohmann::json ToJson() const override;
    void Paint(QPainter *painter) override;
    DrawingsShapeType GetType() const override { return DrawingsShapeType::Square; }
};
