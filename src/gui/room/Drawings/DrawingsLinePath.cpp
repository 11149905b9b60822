/*
 * Turns mouse positions into a smoothed path, paints it and converts it to and from the record
 * that participants exchange. StartAt and ExtendTo both feed AddPoint, which holds the newest
 * position back in lastPoint until a further one gives the curve its end. A path still without a
 * curve at release becomes a filled dot, and isDot then decides how Paint and Extent treat it.
 * LinePathFromJson feeds two or more recorded pairs through the same AddPoint, without the time
 * and distance filters of ExtendTo.
 */
#include "DrawingsLinePath.h"

#include "DrawingsShapeData.h"

#include <QLineF>
#include <QPainter>

#include <chrono>
#include <cmath>

using namespace DrawingsShapeData;

namespace {

// At most one point per 21 ms and none closer than 1.5 units to the last: the curve stays smooth
// and the record small however fast the mouse reports.
constexpr std::int64_t MinimumTicksBetweenPoints = 210000;
constexpr double MinimumPointDistance = 1.5;

std::int64_t NowTicks()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Half the width is rounded to a whole radius, halves upwards: a width of 3 gives 1.5 and so a
// radius of 2.
void AddDot(QPainterPath &path, QPointF center, double diameter)
{
    const double radius = std::round(diameter * 0.5);
    path.addEllipse(center, radius, radius);
}

// A boolean counts as 1 or 0 and a number loses its fraction, so 2.5 becomes 2; anything else
// throws.
int ReadPointSize(const nlohmann::json &value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (!value.is_number())
        throw std::invalid_argument("\"pointSize\" is not a number");
    return TruncateToInt(value.get<double>());
}

} // namespace

DrawingsLinePath::DrawingsLinePath() = default;

DrawingsLinePath::DrawingsLinePath(const DrawingsLinePath &other)
    : DrawingsShape(other), path(other.path), pointColor(other.pointColor), lastPointTime(other.lastPointTime)
{
}

// For the positions (0,0), (4,0) and (8,4) the first only moves the path, the second is only
// remembered, and the third adds a curve with control point (4,0) that ends at the midpoint (6,2).
void DrawingsLinePath::AddPoint(QPointF point)
{
    if (path.elementCount() == 0)
        path.moveTo(point);
    else if (lastPoint != QPointF(path.elementAt(0)))
        path.quadTo(lastPoint, (lastPoint + point) / 2);
    lastPoint = point;
}

void DrawingsLinePath::StartAt(double x, double y)
{
    path = QPainterPath();
    AddPoint(QPointF(x, y));
    lastPointTime = NowTicks();
}

void DrawingsLinePath::ExtendTo(double x, double y)
{
    const std::int64_t now = NowTicks();
    if (now - lastPointTime < MinimumTicksBetweenPoints)
        return;
    const QPointF point(x, y);
    // A refused position leaves lastPoint and lastPointTime alone, so slow movement adds up until
    // it is 1.5 units from the last accepted point.
    if (path.elementCount() > 0 && QLineF(lastPoint, point).length() < MinimumPointDistance)
        return;
    AddPoint(point);
    lastPointTime = now;
}

void DrawingsLinePath::OnMouseRelease(QPointF point, Qt::MouseButton button, bool inside)
{
    // isEmpty() is also true for a path with just its start point, so a press with at most one
    // accepted move gets the dot. It must be in place before the base class commits and emits
    // ShapeCommitted.
    if (inside && path.isEmpty()) {
        AddDot(path, point, strokeWidth);
        isDot = true;
    }
    DrawingsShape::OnMouseRelease(point, button, inside);
}

nlohmann::json DrawingsLinePath::PathPairs() const
{
    auto pairs = nlohmann::json::array();
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto element = path.elementAt(i);
        pairs.push_back(nlohmann::json::array({element.x, element.y}));
    }
    return pairs;
}

nlohmann::json DrawingsLinePath::ToJson() const
{
    return MakeRecord("LinePath", nlohmann::json{{"order", 3},
                                                 {"tailSize", 3},
                                                 {"smooth", true},
                                                 {"pointCoordinatePairs", PathPairs()},
                                                 {"pointSize", strokeWidth},
                                                 {"pointColor", pointColor.ToRgbaString()}});
}

QRectF DrawingsLinePath::Extent() const
{
    // The same conditions as in Paint, so the extent is empty where nothing is drawn; the negated
    // comparison also catches NaN.
    if (path.isEmpty() || !(strokeWidth > 0) || !pointColor.isValid())
        return {};
    // The curves stay inside their control points; the round pen reaches half its width past them,
    // while a dot is only filled.
    const double reach = isDot ? 0 : strokeWidth / 2;
    return path.controlPointRect().adjusted(-reach, -reach, reach, reach);
}

void DrawingsLinePath::Paint(QPainter *painter)
{
    if (!painter->isActive() || path.isEmpty() || !(strokeWidth > 0) || !pointColor.isValid())
        return;
    if (isDot) {
        painter->setPen(QPen(Qt::transparent));
        painter->setBrush(QBrush(pointColor));
    } else {
        // With a brush set, drawPath would fill the area that the open curve encloses.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(pointColor, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter->drawPath(path);
}

std::shared_ptr<DrawingsShape> DrawingsLinePath::FromJson(const nlohmann::json &data)
{
    return LinePathFromJson(data);
}

std::shared_ptr<DrawingsLinePath> DrawingsLinePath::LinePathFromJson(const nlohmann::json &data)
{
    auto shape = std::make_shared<DrawingsLinePath>();
    shape->pointColor = DrawingsColor(Text(data, "pointColor"));
    const auto &pairs = data.at("pointCoordinatePairs");
    if (!pairs.is_array())
        throw std::invalid_argument("\"pointCoordinatePairs\" is not an array");
    // No pairs give a shape of width 0, which Paint skips; "pointSize" is then not even required.
    if (pairs.empty())
        return shape;
    const int pointSize = ReadPointSize(data.at("pointSize"));
    if (pairs.size() == 1) {
        const auto &pair = pairs[0];
        AddDot(shape->path, QPointF(Coordinate(pair, 0), Coordinate(pair, 1)), pointSize);
        shape->isDot = true;
    } else {
        for (const auto &pair : pairs) {
            const double y = Coordinate(pair, 1);
            shape->AddPoint(QPointF(Coordinate(pair, 0), y));
        }
    }
    shape->strokeWidth = pointSize;
    return shape;
}
