/*
 * Fits the video into the item and the reference space onto the video, and derives from the two
 * rectangles the mapping used for both painting and pointer input.
 */
#include "DrawingsPlacement.h"

#include "room/StreamItem.h"
#include "utils/WindowUtils.h"

#include <QPainter>

DrawingsPlacement DrawingsPlacement::Compute(const StreamItem &stream, const QRectF &bounds, int videoScaleMode)
{
    DrawingsPlacement placement;
    placement.video = QSizeF(stream.GetSourceSize());
    if (placement.video.isEmpty() || bounds.isEmpty())
        return {};
    placement.reference = NearestStandardSize(placement.video);
    if (placement.reference.isEmpty())
        return {};
    placement.videoRect = FitSizeInRect(placement.video, bounds, videoScaleMode);
    if (placement.videoRect.isEmpty())
        return {};
    placement.drawRect = FitSizeInRect(placement.reference, placement.videoRect, 1);
    return placement;
}

QTransform DrawingsPlacement::ReferenceToItem() const
{
    // Scales first, then moves: with a 1920x1080 reference on a 960x540 rectangle at (100, 0), the
    // point (1920, 1080) lands on (1060, 540).
    return QTransform::fromTranslate(drawRect.left(), drawRect.top())
        .scale(drawRect.width() / reference.width(), drawRect.height() / reference.height());
}

QPointF DrawingsPlacement::ToReference(const QPointF &point) const
{
    // Needs a valid placement, which MapInput checks first.
    return ReferenceToItem().inverted().map(point);
}

void DrawingsPlacement::SetUpPainter(QPainter *painter) const
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter->setViewTransformEnabled(true);
    // Window and viewport are equal, so the view transform changes nothing and the scaling comes
    // from the world transform alone.
    const QRect aligned = drawRect.toAlignedRect();
    painter->setWindow(aligned);
    painter->setViewport(aligned);
    painter->setWorldTransform(ReferenceToItem(), true);
}
