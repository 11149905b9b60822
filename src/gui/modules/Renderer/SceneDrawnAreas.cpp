#include "modules/Renderer/SceneDrawnAreas.h"

#include "modules/Renderer/Frames/RenderFrameSource.h"
#include "modules/Renderer/VulkanWindow/WindowBorderItem.h"

#include <QColor>
#include <QJSValue>
#include <QQuickItem>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Four strips of `thickness` along the inside of `rect`, or the whole of it where they would meet.
void AddEdges(const QRectF &rect, qreal thickness, std::vector<QRectF> &drawn)
{
    if (2 * thickness >= std::min(rect.width(), rect.height())) {
        drawn.push_back(rect);
        return;
    }
    const qreal inner = rect.height() - 2 * thickness;
    drawn.push_back({rect.left(), rect.top(), rect.width(), thickness});
    drawn.push_back({rect.left(), rect.bottom() - thickness, rect.width(), thickness});
    drawn.push_back({rect.left(), rect.top() + thickness, thickness, inner});
    drawn.push_back({rect.right() - thickness, rect.top() + thickness, thickness, inner});
}

QColor ColorProperty(const QObject *object, const char *name)
{
    return object->property(name).value<QColor>();
}

// A gradient of any kind fills the rectangle; one that cannot be read is taken to.
bool HasGradient(const QQuickItem &rectangle)
{
    const QVariant gradient = rectangle.property("gradient");
    if (gradient.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue value = gradient.value<QJSValue>();
        return !value.isUndefined() && !value.isNull();
    }
    return gradient.isValid() && !gradient.isNull();
}

// What a Rectangle draws, in its own coordinates; read through its properties.
void AddRectangle(const QQuickItem &rectangle, std::vector<QRectF> &drawn)
{
    const QRectF bounds = rectangle.boundingRect();
    if (ColorProperty(&rectangle, "color").alpha() > 0 || HasGradient(rectangle)) {
        drawn.push_back(bounds);
        return;
    }
    const QObject *border = rectangle.property("border").value<QObject *>();
    if (!border) {
        drawn.push_back(bounds);
        return;
    }
    // A border never given reads as one pixel of black, like one given so; both count.
    const qreal width = border->property("width").toReal();
    if (width <= 0 || ColorProperty(border, "color").alpha() == 0)
        return;
    // A rounded corner bends the border inwards as far as its radius.
    qreal radius = rectangle.property("radius").toReal();
    for (const char *corner : {"topLeftRadius", "topRightRadius", "bottomLeftRadius", "bottomRightRadius"})
        radius = std::max(radius, rectangle.property(corner).toReal());
    AddEdges(bounds, std::max(width, radius), drawn);
}

// What a layer draws reaches past its item where its source rectangle says so.
void AddLayer(const QQuickItem &item, std::vector<QRectF> &drawn)
{
    const QObject *layer = item.property("layer").value<QObject *>();
    if (!layer || !layer->property("enabled").toBool())
        return;
    drawn.push_back(item.boundingRect().united(layer->property("sourceRect").toRectF()));
}

// The item's own drawing, in its coordinates.
void AddOwnDrawing(const QQuickItem &item, std::vector<QRectF> &drawn)
{
    // Only a texture provider (an image, a layered item, an effect source) can have a layer; asking
    // any other item would make it one to hold the answer.
    if (item.isTextureProvider())
        AddLayer(item, drawn);
    // A video item's pictures are a layer under the scene: the scene draws nothing for it.
    if (!(item.flags() & QQuickItem::ItemHasContents) || qobject_cast<const RenderFrameSource *>(&item))
        return;
    if (item.inherits("QQuickRectangle"))
        AddRectangle(item, drawn);
    else if (qobject_cast<const WindowBorderItem *>(&item))
        AddEdges(item.boundingRect(), WindowBorderItem::Width, drawn);
    else
        drawn.push_back(item.boundingRect());
}

void Visit(QQuickItem &item, qreal opacity, std::optional<QRectF> clip, std::vector<QRectF> &drawn)
{
    opacity *= item.opacity();
    if (!item.isVisible() || opacity <= 0)
        return;
    if (item.clip()) {
        const QRectF own = item.mapRectToScene(item.clipRect());
        clip = clip ? clip->intersected(own) : own;
        if (clip->isEmpty())
            return;
    }
    std::vector<QRectF> own;
    AddOwnDrawing(item, own);
    for (const QRectF &rect : own) {
        const QRectF inScene = item.mapRectToScene(rect);
        drawn.push_back(clip ? inScene.intersected(*clip) : inScene);
    }
    for (QQuickItem *child : item.childItems())
        Visit(*child, opacity, clip, drawn);
}

} // namespace

SceneDrawnAreas SceneDrawnAreas::Collect(QQuickItem *content, qreal scale)
{
    SceneDrawnAreas areas;
    if (!content)
        return areas;
    std::vector<QRectF> drawn;
    Visit(*content, 1, std::nullopt, drawn);
    const qreal margin = Margin * std::max<qreal>(scale, 1);
    QRegion region;
    for (const QRectF &rect : drawn) {
        if (rect.isEmpty())
            continue;
        const QRectF pixels(rect.topLeft() * scale, rect.size() * scale);
        const int left = int(std::floor(pixels.left() - margin));
        const int top = int(std::floor(pixels.top() - margin));
        const int right = int(std::ceil(pixels.right() + margin));
        const int bottom = int(std::ceil(pixels.bottom() + margin));
        region += QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    if (region.rectCount() > MaxPieces)
        return areas;
    areas.everywhere = false;
    areas.region = region;
    return areas;
}

std::vector<VkRect2D> SceneDrawnAreas::Within(const std::vector<VkRect2D> &areas) const
{
    if (everywhere)
        return areas;
    QRegion layers;
    for (const VkRect2D &area : areas)
        layers += QRect(area.offset.x, area.offset.y, int(area.extent.width), int(area.extent.height));
    const QRegion over = layers & region;
    if (over.rectCount() > MaxPieces)
        return areas;
    std::vector<VkRect2D> pieces;
    pieces.reserve(size_t(over.rectCount()));
    for (const QRect &piece : over)
        pieces.push_back({{piece.x(), piece.y()}, {uint32_t(piece.width()), uint32_t(piece.height())}});
    return pieces;
}
