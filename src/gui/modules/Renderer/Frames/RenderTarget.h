#pragma once

#include <QPointer>
#include <QQuickItem>

#include <cstdint>

// A rectangle of the scene that shows a stream's pictures: the item, how the picture is fitted into it
// (0 inside, 1 filling, else stretched) and the layer it is drawn in (0 … 2, below the QML layer).
struct RenderTarget {
    QPointer<QQuickItem> item;
    int32_t videoScaleMode = 0;
    int32_t zOrder = 0;
};
