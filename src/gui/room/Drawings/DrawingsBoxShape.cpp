#include "DrawingsBoxShape.h"

#include "DrawingsShapeData.h"

#include <cmath>

using namespace DrawingsShapeData;

void DrawingsBoxShape::StartAt(double startX, double startY)
{
    x = startX;
    y = startY;
    width = 0;
    height = 0;
}

void DrawingsBoxShape::ExtendTo(double endX, double endY)
{
    width = endX - x;
    height = endY - y;
}

nlohmann::json DrawingsBoxShape::DataToJson() const
{
    return nlohmann::json{{"x", x},
                          {"y", y},
                          {"width", width},
                          {"height", height},
                          {"fillColor", fillColor.ToRgbaString()},
                          {"strokeColor", strokeColor.ToRgbaString()},
                          {"strokeWidth", strokeWidth}};
}

void DrawingsBoxShape::ReadData(const nlohmann::json &data)
{
    x = Number(data, "x");
    y = Number(data, "y");
    width = Number(data, "width");
    height = Number(data, "height");
    fillColor = DrawingsColor(Text(data, "fillColor"));
    strokeColor = DrawingsColor(Text(data, "strokeColor"));
    strokeWidth = Number(data, "strokeWidth");
}

QRectF DrawingsBoxShape::Extent() const
{
    const QRect box = PaintRect();
    if (box.isEmpty() || !(strokeWidth > 0))
        return {};
    // The outline is centred on the box's edge.
    const double reach = strokeWidth / 2;
    return QRectF(box).adjusted(-reach, -reach, reach, reach);
}

QRect DrawingsBoxShape::PaintRect() const
{
    const double left = width < 0 ? x + width : x;
    const double top = height < 0 ? y + height : y;
    return QRect(TruncateToInt(left), TruncateToInt(top), TruncateToInt(std::abs(width)),
                 TruncateToInt(std::abs(height)));
}
