#pragma once

#include "DrawingsPlacement.h"

#include <QPainter>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>
#include <vector>

class DrawingsShape;
class QQmlEngine;

// One author's drawing layer inside a canvas item. Each layer is its own paint surface, so an
// author's eraser clears only that author's earlier strokes. A layer lies only over the part of the
// canvas where its shapes paint, so the scene draws nothing over the rest of the video. It paints
// what the canvas hands it and knows nothing else of the canvas, the stream or the room.
class DrawingsCanvasParticipantController : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    // Antialiased edges reach this far past a shape's outline, in the canvas's units.
    static constexpr qreal AntialiasingReach = 2;

    explicit DrawingsCanvasParticipantController(QQuickItem *parent = nullptr);
    ~DrawingsCanvasParticipantController() override;

    // The layer as a child item of `canvas`; null when the layer's document cannot be made, and the
    // canvas then draws nothing for the author.
    static DrawingsCanvasParticipantController *CreateParticipantController(QQmlEngine *engine, QQuickItem *canvas,
                                                                           const std::string &authorId);
    const std::string &GetAuthorId() const { return authorId; }

    // Keeps `shapes` (the author's, with the local user's shape in progress on the local user's
    // layer), moves the layer over where they paint on a canvas of `bounds` and repaints it.
    // Painting paints them through `placement`, so nothing lies outside; an invalid placement
    // paints nothing.
    void Refresh(std::vector<std::shared_ptr<DrawingsShape>> shapes, const DrawingsPlacement &placement,
                 const QRectF &bounds);

public slots:
    void paint(QPainter *painter) override;

private:
    std::string authorId;
    std::vector<std::shared_ptr<DrawingsShape>> shapes;
    DrawingsPlacement placement;
};
