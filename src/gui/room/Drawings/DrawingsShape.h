#pragma once

#include "DrawingsShapeType.h"

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <nlohmann/json_fwd.hpp>

#include <string>

class QKeyEvent;
class QPainter;

// The base of every drawing shape: its identity across all participants, its pen width and the
// press-move-release life of a shape the local user draws. Coordinates are in the stream's reference
// space. Shapes take no locks: one is changed only while it is drawn, then only read.
class DrawingsShape : public QObject {
    Q_OBJECT
public:
    DrawingsShape();
    // Copies the identity, width and drawing state into a new object.
    DrawingsShape(const DrawingsShape &other);

    virtual void StartAt(double x, double y) = 0;
    virtual void ExtendTo(double x, double y) = 0;
    // The shape record: {"className", "controlId", "data", "id"}.
    virtual nlohmann::json ToJson() const = 0;
    virtual void Paint(QPainter *painter) = 0;
    // Where Paint may put pixels, in the reference space, with the pen's reach; empty where it puts
    // none. Antialiased edges reach a little further, which is the painter's to allow for.
    virtual QRectF Extent() const = 0;
    virtual DrawingsShapeType GetType() const = 0;
    virtual void OnMousePress(QPointF point, Qt::MouseButton button, bool inside);
    virtual void OnMouseRelease(QPointF point, Qt::MouseButton button, bool inside);
    virtual void OnMouseMove(QPointF point, Qt::MouseButtons buttons, bool inside);
    virtual void OnKeyPress(QKeyEvent *event);
    virtual void Commit();

    std::string GetControlId() const { return controlId; }
    void SetControlId(const std::string &id) { controlId = id; }
    double GetStrokeWidth() const { return strokeWidth; }
    void SetStrokeWidth(double width) { strokeWidth = width; }
    bool IsCommitted() const { return committed; }

signals:
    void ShapeCommitted();

protected:
    nlohmann::json MakeRecord(const char *className, nlohmann::json data) const;
    void MarkCommittedSilently() { committed = true; }

    std::string controlId;
    double strokeWidth = 0;
    bool pressed = false;
    bool committed = false;
};
