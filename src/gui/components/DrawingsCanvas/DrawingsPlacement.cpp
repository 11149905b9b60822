#include "DrawingsPlacement.h"

#include "room/StreamItem.h"
#include "utils/WindowUtils.h"

#include <QPainter>

DrawingsPlacement DrawingsPlacement::Compute(const StreamItem &stream, const QRectF &bounds, int videoScaleMode)
{
    DrawingsPlacement placement;
    placement.video = QSizeF(stream.GetSourceWidth(), stream.GetSourceHeight());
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

QPointF DrawingsPlacement::ToReference(const QPointF &point) const
{
    const QPointF offset = point - drawRect.topLeft();
    return {offset.x() * reference.width() / drawRect.width(), offset.y() * reference.height() / drawRect.height()};
}

void DrawingsPlacement::SetUpPainter(QPainter *painter) const
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter->setViewTransformEnabled(true);
    const QRect aligned = drawRect.toAlignedRect();
    painter->setWindow(aligned);
    painter->setViewport(aligned);
    painter->translate(drawRect.topLeft());
    painter->scale(drawRect.width() / reference.width(), drawRect.height() / reference.height());
}
