#pragma once

#include "DrawingsPlacement.h"

#include <QPainter>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>
#include <vector>

class DrawingsCanvasController;
class DrawingsShape;
class QQmlEngine;

// One author's drawing layer inside a canvas item. Each layer is its own paint surface, so an
// author's eraser clears only that author's earlier strokes. A layer lies only over the part of the
// canvas where its shapes paint, so the scene draws nothing over the rest of the video.
class DrawingsCanvasParticipantController : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    // Antialiased edges reach this far past a shape's outline, in the canvas's units.
    static constexpr qreal AntialiasingReach = 2;

    explicit DrawingsCanvasParticipantController(QQuickItem *parent = nullptr);
    ~DrawingsCanvasParticipantController() override;

    // Null when the layer's document cannot be made; the canvas then draws nothing for the author.
    static DrawingsCanvasParticipantController *CreateParticipantController(QQmlEngine *engine,
                                                                           DrawingsCanvasController *canvas,
                                                                           const std::string &authorId);
    const std::string &GetAuthorId() const { return authorId; }

    // Takes the author's shapes as they are now (with the local user's shape in progress on the
    // local user's layer), moves the layer over where they paint on the canvas and repaints it.
    // Painting paints these shapes through the placement measured here, so nothing lies outside.
    void Refresh();

public slots:
    void paint(QPainter *painter) override;

private:
    std::string authorId;
    QPointer<DrawingsCanvasController> canvas;
    std::vector<std::shared_ptr<DrawingsShape>> shapes;
    DrawingsPlacement placement;
};
