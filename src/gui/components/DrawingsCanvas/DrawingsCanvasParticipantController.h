#pragma once

#include <QPainter>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <string>

class DrawingsCanvasController;
class QQmlEngine;

// One author's drawing layer inside a canvas item. Each layer is its own paint surface, so an
// author's eraser clears only that author's earlier strokes.
class DrawingsCanvasParticipantController : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DrawingsCanvasParticipantController(QQuickItem *parent = nullptr);
    ~DrawingsCanvasParticipantController() override;

    // Null when the layer's document cannot be made; the canvas then draws nothing for the author.
    static DrawingsCanvasParticipantController *CreateParticipantController(QQmlEngine *engine,
                                                                           DrawingsCanvasController *canvas,
                                                                           const std::string &authorId);
    const std::string &GetAuthorId() const { return authorId; }

public slots:
    void paint(QPainter *painter) override;

private:
    std::string authorId;
    QPointer<DrawingsCanvasController> canvas;
};
