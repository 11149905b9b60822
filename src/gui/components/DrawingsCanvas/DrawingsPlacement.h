#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

class QPainter;
class StreamItem;

// Where a stream's video lies in an item and where the drawings' reference space lies on it.
struct DrawingsPlacement {
    QSizeF video;
    QSizeF reference;
    QRectF videoRect;
    QRectF drawRect;

    // Empty (invalid) when the video has no size yet or the bounds are empty.
    static DrawingsPlacement Compute(const StreamItem &stream, const QRectF &bounds, int videoScaleMode);
    bool IsValid() const { return !drawRect.isEmpty(); }
    // From the reference space onto the video in the item; ToReference maps back.
    QTransform ReferenceToItem() const;
    QPointF ToReference(const QPointF &point) const;
    // After this the painter draws in reference-space units onto the video.
    void SetUpPainter(QPainter *painter) const;
};
