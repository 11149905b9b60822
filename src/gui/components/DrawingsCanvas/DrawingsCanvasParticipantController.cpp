/*
 * Paints one author's shapes on a surface cut down to the area they cover. Refresh stores the
 * shapes and placement, then moves and sizes the layer and asks for a repaint. The later paint
 * works only from that stored state.
 */
#include "DrawingsCanvasParticipantController.h"

#include "room/Drawings/DrawingsShape.h"

#include "Corvanta/Logger.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cmath>

DrawingsCanvasParticipantController::DrawingsCanvasParticipantController(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

DrawingsCanvasParticipantController::~DrawingsCanvasParticipantController() = default;

DrawingsCanvasParticipantController *DrawingsCanvasParticipantController::CreateParticipantController(
    QQmlEngine *engine, QQuickItem *canvas, const std::string &authorId)
{
    if (!engine)
        return nullptr;
    QQmlComponent component(engine,
                            QUrl(QStringLiteral("qrc:/corvanta/gui/components/DrawingsCanvas/"
                                                "DrawingsCanvasParticipantController.qml")));
    // create can return null or an object of another type. Both end in the failure branch, where
    // deleting null does nothing.
    QObject *object = component.create(engine->rootContext());
    auto *layer = qobject_cast<DrawingsCanvasParticipantController *>(object);
    if (!layer) {
        LOG(Corvanta::Logger::Error, "DrawingsCanvas", "Error loading QML: %s",
            qPrintable(component.errorString()));
        delete object;
        return nullptr;
    }
    // Keeps the QML engine from collecting the layer; the canvas deletes it.
    QQmlEngine::setObjectOwnership(layer, QQmlEngine::CppOwnership);
    layer->setParentItem(canvas);
    layer->authorId = authorId;
    return layer;
}

namespace {

bool IsFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// Where the shapes paint on a canvas of `bounds`, in whole units of the canvas and inside it.
QRectF PaintedArea(const std::vector<std::shared_ptr<DrawingsShape>> &shapes, const DrawingsPlacement &placement,
                   const QRectF &bounds)
{
    const QTransform toCanvas = placement.ReferenceToItem();
    QRectF area;
    for (const auto &shape : shapes) {
        // A NaN size does not count as empty, so such an extent gets past the skip to the
        // finiteness test.
        const QRectF extent = shape->Extent();
        if (extent.isEmpty())
            continue;
        // A shape whose numbers make no sense may paint anywhere.
        if (!IsFinite(extent))
            return bounds;
        area |= toCanvas.mapRect(extent);
    }
    if (area.isEmpty())
        return {};
    const qreal reach = DrawingsCanvasParticipantController::AntialiasingReach;
    area = area.adjusted(-reach, -reach, reach, reach).intersected(bounds);
    // Rounds outward to whole units: an area from 10.4 to 20.6 reaches 8.4 to 22.6 and becomes 8
    // to 23. Rounding can step past a fractional canvas edge, hence the second cut.
    return QRectF(area.toAlignedRect()).intersected(bounds);
}

} // namespace

void DrawingsCanvasParticipantController::Refresh(std::vector<std::shared_ptr<DrawingsShape>> newShapes,
                                                  const DrawingsPlacement &newPlacement, const QRectF &bounds)
{
    placement = newPlacement;
    if (placement.IsValid())
        shapes = std::move(newShapes);
    else
        shapes.clear();
    const QRectF area = PaintedArea(shapes, placement, bounds);
    setPosition(area.topLeft());
    setSize(area.size());
    // The position and size may be unchanged while the shapes differ, so the repaint is asked for
    // explicitly.
    update();
}

void DrawingsCanvasParticipantController::paint(QPainter *painter)
{
    if (!painter->isActive() || !isVisible() || !placement.IsValid())
        return;
    // The canvas's coordinates, moved to where the layer lies on it.
    painter->translate(-position());
    // Combines its transform with the translation above instead of replacing it, so the
    // translation must come first.
    placement.SetUpPainter(painter);
    for (const auto &shape : shapes)
        shape->Paint(painter);
}
