#pragma once

#include "DrawingsColor.h"
#include "DrawingsShape.h"

#include <QRect>

#include <memory>

// What rectangles and ellipses share: a box dragged out from a start corner, outlined in one colour
// and filled with another. The extents keep their sign; only painting normalises them.
class DrawingsBoxShape : public DrawingsShape {
public:
    void SetFillColor(const DrawingsColor &color) { fillColor = color; }
    void SetStrokeColor(const DrawingsColor &color) { strokeColor = color; }

    void StartAt(double x, double y) override;
    void ExtendTo(double x, double y) override;
    QRectF Extent() const override;

protected:
    nlohmann::json DataToJson() const;
    void ReadData(const nlohmann::json &data);
    // The box as whole units, truncated toward zero; empty when nothing is to be painted.
    QRect PaintRect() const;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    DrawingsColor strokeColor;
    DrawingsColor fillColor;
};
