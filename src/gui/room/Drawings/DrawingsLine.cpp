#include "DrawingsLine.h"

#include "DrawingsShapeData.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <numbers>

using namespace DrawingsShapeData;

namespace {

bool ReadArrow(const nlohmann::json &endCaps)
{
    if (endCaps.is_array())
        return endCaps.size() > 1 && !endCaps[1].is_null();
    if (endCaps.is_object() && endCaps.size() > 1)
        throw std::invalid_argument("\"endCapShapes\" is an object");
    return false;
}

// Only the first element of the pattern counts; the second is always twice the first.
std::uint32_t ReadDash(const nlohmann::json &pattern)
{
    if (pattern.is_null() || (pattern.is_array() && pattern.empty()) || (pattern.is_object() && pattern.empty()))
        return 0;
    if (!pattern.is_array())
        throw std::invalid_argument("\"dash\" is not an array");
    const auto &first = pattern[0];
    if (first.is_boolean())
        return first.get<bool>() ? 1 : 0;
    if (first.is_number_unsigned())
        return std::uint32_t(first.get<std::uint64_t>());
    if (first.is_number_integer())
        return std::uint32_t(first.get<std::int64_t>());
    if (first.is_number_float()) {
        const double value = std::trunc(first.get<double>());
        // Outside the 64-bit range the low bits mean nothing; such a peer value draws a solid line.
        if (!(std::abs(value) < 9.2e18))
            return 0;
        return std::uint32_t(std::int64_t(value));
    }
    throw std::invalid_argument("\"dash\" holds no number");
}

} // namespace

std::shared_ptr<DrawingsShape> DrawingsLine::FromJson(const nlohmann::json &data)
{
    auto line = std::make_shared<DrawingsLine>();
    line->x1 = Number(data, "x1");
    line->x2 = Number(data, "x2");
    line->y1 = Number(data, "y1");
    line->y2 = Number(data, "y2");
    line->color = DrawingsColor(Text(data, "color"));
    line->arrow = ReadArrow(data.at("endCapShapes"));
    line->dash = ReadDash(data.at("dash"));
    line->strokeWidth = Number(data, "strokeWidth");
    return line;
}

void DrawingsLine::StartAt(double x, double y)
{
    x1 = x2 = x;
    y1 = y2 = y;
}

void DrawingsLine::ExtendTo(double x, double y)
{
    x2 = x;
    y2 = y;
}

DrawingsShapeType DrawingsLine::GetType() const
{
    if (dash != 0)
        return DrawingsShapeType::Dash;
    return arrow ? DrawingsShapeType::Arrow : DrawingsShapeType::DrawingsLine;
}

nlohmann::json DrawingsLine::ToJson() const
{
    nlohmann::json data{{"x1", x1},
                        {"y1", y1},
                        {"x2", x2},
                        {"y2", y2},
                        {"strokeWidth", strokeWidth},
                        {"color", color.ToRgbaString()},
                        {"capStyle", "round"},
                        {"endCapShapes", nlohmann::json::array({nullptr, arrow ? nlohmann::json("arrow") : nullptr})}};
    data["dash"] = dash != 0 ? nlohmann::json::array({dash, std::uint64_t(dash) * 2}) : nlohmann::json(nullptr);
    return MakeRecord("Line", std::move(data));
}

QRectF DrawingsLine::Extent() const
{
    const QPointF start(x1, y1);
    const QPointF end(x2, y2);
    if (!(strokeWidth > 0) || !color.isValid() || start == end)
        return {};
    // A round cap reaches half the pen past the ends; an arrow's head has sides of twice the pen
    // around the tip, outlined one unit wide with mitred corners, whose points stick out one unit.
    const double reach = arrow ? 2 * strokeWidth + 1 : strokeWidth / 2;
    return QRectF(start, end).normalized().adjusted(-reach, -reach, reach, reach);
}

void DrawingsLine::Paint(QPainter *painter)
{
    const QPointF start(x1, y1);
    const QPointF end(x2, y2);
    if (!painter->isActive() || !(strokeWidth > 0) || !color.isValid() || start == end)
        return;
    painter->setBrush(QBrush(color));
    QPen linePen(color);
    if (dash > 0)
        linePen.setDashPattern({dash / 12.0, dash / 6.0});
    linePen.setWidthF(strokeWidth);

    QLineF shaft(start, end);
    if (arrow) {
        QPen headPen(color);
        headPen.setCapStyle(Qt::FlatCap);
        headPen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(headPen);
        const double angle = shaft.angle() * std::numbers::pi / 180.0;
        const double side = 2 * strokeWidth;
        const QPointF cornerA(x2 - std::sin(angle + std::numbers::pi / 3) * side,
                              y2 - std::cos(angle + std::numbers::pi / 3) * side);
        const QPointF cornerB(x2 - std::sin(angle + std::numbers::pi - std::numbers::pi / 3) * side,
                              y2 - std::cos(angle + std::numbers::pi - std::numbers::pi / 3) * side);
        painter->drawPolygon(QPolygonF({end, cornerA, cornerB}), Qt::OddEvenFill);
        linePen.setCapStyle(Qt::FlatCap);
        // The shaft stops short of the tip so that its end does not poke out of the head.
        shaft.setLength(shaft.length() - strokeWidth);
    } else {
        linePen.setCapStyle(Qt::RoundCap);
    }
    painter->setPen(linePen);
    painter->drawLine(shaft);
}
