#pragma once

#include "DrawingsLinePath.h"

// The eraser: a freehand path that clears what its author painted before it on the author's layer.
class DrawingsErasedLinePath : public DrawingsLinePath {
public:
    DrawingsErasedLinePath();
    explicit DrawingsErasedLinePath(const DrawingsLinePath &path);
    static std::shared_ptr<DrawingsShape> FromJson(const nlohmann::json &data);

    nlohmann::json ToJson() const override;
    void Paint(QPainter *painter) override;
    QRectF Extent() const override;
    DrawingsShapeType GetType() const override { return DrawingsShapeType::DrawingsErasedLinePath; }
};
