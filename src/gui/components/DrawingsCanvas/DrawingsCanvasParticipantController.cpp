#include "DrawingsCanvasParticipantController.h"

#include "DrawingsCanvasController.h"
#include "DrawingsPlacement.h"

#include "room/Drawings/DrawingsShape.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include "Corvanta/Logger.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>

DrawingsCanvasParticipantController::DrawingsCanvasParticipantController(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

DrawingsCanvasParticipantController::~DrawingsCanvasParticipantController() = default;

DrawingsCanvasParticipantController *DrawingsCanvasParticipantController::CreateParticipantController(
    QQmlEngine *engine, DrawingsCanvasController *canvas, const std::string &authorId)
{
    if (!engine)
        return nullptr;
    QQmlComponent component(engine,
                            QUrl(QStringLiteral("qrc:/corvanta/gui/components/DrawingsCanvas/"
                                                "DrawingsCanvasParticipantController.qml")));
    QObject *object = component.create(engine->rootContext());
    auto *layer = qobject_cast<DrawingsCanvasParticipantController *>(object);
    if (!layer) {
        LOG(Corvanta::Logger::Error, "DrawingsCanvas", "Error loading QML: %s",
            qPrintable(component.errorString()));
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(layer, QQmlEngine::CppOwnership);
    layer->setParentItem(canvas);
    layer->canvas = canvas;
    layer->authorId = authorId;
    return layer;
}

void DrawingsCanvasParticipantController::paint(QPainter *painter)
{
    if (authorId.empty() || !canvas || !painter->isActive() || !isVisible())
        return;
    const auto stream = canvas->GetStream();
    if (!stream)
        return;
    const auto placement =
        DrawingsPlacement::Compute(*stream, QRectF(0, 0, width(), height()), canvas->GetVideoScaleMode());
    if (!placement.IsValid())
        return;
    placement.SetUpPainter(painter);
    for (const auto &shape : stream->GetShapesOf(authorId))
        shape->Paint(painter);
    const auto room = stream->GetRoom().lock();
    if (room && room->GetUserId() == authorId)
        if (const auto current = canvas->GetCurrentShape())
            current->Paint(painter);
}
