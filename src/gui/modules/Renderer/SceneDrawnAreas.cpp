#include "modules/Renderer/SceneDrawnAreas.h"

#include "modules/Renderer/Frames/RenderFrameSource.h"
#include "modules/Renderer/VulkanWindow/WindowBorderItem.h"

#include <QColor>
#include <QHash>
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

// A scene clip in scene coordinates; `aligned` while every clipping ancestor is upright, so that the
// rectangle is the clip itself and not the bounds of a turned one.
struct SceneClip {
    std::optional<QRectF> rect;
    bool aligned = true;
};

bool IsUpright(const QQuickItem &item)
{
    bool invertible = false;
    const QTransform toScene = item.itemTransform(nullptr, &invertible);
    return invertible && toScene.type() <= QTransform::TxScale && toScene.m11() > 0 && toScene.m22() > 0;
}

// An effect that writes its pixels without blending and says it clears what is under it (an
// `clearsScene` property): what was drawn below it there is gone, and the video shows.
bool ClearsScene(const QQuickItem &item)
{
    return item.inherits("QQuickShaderEffect") && !item.property("blending").toBool()
        && item.property("clearsScene").toBool();
}

class Collector {
public:
    explicit Collector(qreal scale) : scale(scale), margin(SceneDrawnAreas::Margin * std::max<qreal>(scale, 1)) {}

    void Visit(QQuickItem &item, qreal opacity, SceneClip clip)
    {
        opacity *= item.opacity();
        if (!item.isVisible() || opacity <= 0)
            return;
        if (item.clip()) {
            const QRectF own = item.mapRectToScene(item.clipRect());
            clip.rect = clip.rect ? clip.rect->intersected(own) : own;
            clip.aligned = clip.aligned && IsUpright(item);
            if (clip.rect->isEmpty())
                return;
        }
        // Painted as Qt Quick paints: by z among siblings, those below zero under their parent.
        QList<QQuickItem *> children = item.childItems();
        std::stable_sort(children.begin(), children.end(),
                         [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
        auto child = children.begin();
        for (; child != children.end() && (*child)->z() < 0; ++child)
            Visit(**child, opacity, clip);
        AddOwn(item, clip);
        for (; child != children.end(); ++child)
            Visit(**child, opacity, clip);
    }

    QRegion TakeRegion() { return std::move(region); }

private:
    void AddOwn(const QQuickItem &item, const SceneClip &clip)
    {
        if (ClearsScene(item) && clip.aligned && IsUpright(item)) {
            QRectF cleared = item.mapRectToScene(item.boundingRect());
            if (clip.rect)
                cleared = cleared.intersected(*clip.rect);
            // Only the pixels it covers whole.
            const QRectF pixels(cleared.topLeft() * scale, cleared.size() * scale);
            const QPoint topLeft(int(std::ceil(pixels.left())), int(std::ceil(pixels.top())));
            const QPoint bottomRight(int(std::floor(pixels.right())) - 1, int(std::floor(pixels.bottom())) - 1);
            region -= QRect(topLeft, bottomRight);
            return;
        }
        std::vector<QRectF> own;
        AddOwnDrawing(item, own);
        for (const QRectF &rect : own) {
            QRectF inScene = item.mapRectToScene(rect);
            if (clip.rect)
                inScene = inScene.intersected(*clip.rect);
            if (inScene.isEmpty())
                continue;
            const QRectF pixels(inScene.topLeft() * scale, inScene.size() * scale);
            const QPoint topLeft(int(std::floor(pixels.left() - margin)), int(std::floor(pixels.top() - margin)));
            const QPoint bottomRight(int(std::ceil(pixels.right() + margin)) - 1,
                                     int(std::ceil(pixels.bottom() + margin)) - 1);
            region += QRect(topLeft, bottomRight);
        }
    }

    const qreal scale;
    const qreal margin;
    QRegion region;
};

// A region's rectangles with every one that lies right under another of the same left edge and width
// joined to it. QRegion cuts all it holds into bands at each top and bottom edge of anything in it, so
// an item's sides come in as many pieces as the bands that other items beside it start. Joined, the
// pieces still cover each pixel of the region once and nothing else.
std::vector<QRect> JoinedColumns(const QRegion &region)
{
    std::vector<QRect> pieces;
    pieces.reserve(size_t(region.rectCount()));
    // By left edge and width: the piece that a rectangle right under it would extend.
    QHash<QPair<int, int>, size_t> columns;
    for (const QRect &rect : region) {
        const QPair<int, int> column(rect.x(), rect.width());
        const auto above = columns.constFind(column);
        if (above != columns.cend() && pieces[*above].bottom() + 1 == rect.top()) {
            pieces[*above].setBottom(rect.bottom());
            continue;
        }
        columns.insert(column, pieces.size());
        pieces.push_back(rect);
    }
    return pieces;
}

} // namespace

SceneDrawnAreas SceneDrawnAreas::Collect(QQuickItem *content, qreal scale)
{
    SceneDrawnAreas areas;
    if (!content)
        return areas;
    Collector collector(scale);
    collector.Visit(*content, 1, {});
    QRegion region = collector.TakeRegion();
    if (region.rectCount() > MaxPieces && JoinedColumns(region).size() > size_t(MaxPieces))
        return areas;
    areas.everywhere = false;
    areas.region = std::move(region);
    return areas;
}

std::vector<VkRect2D> SceneDrawnAreas::Within(const std::vector<VkRect2D> &areas) const
{
    if (everywhere)
        return areas;
    QRegion layers;
    for (const VkRect2D &area : areas)
        layers += QRect(area.offset.x, area.offset.y, int(area.extent.width), int(area.extent.height));
    const std::vector<QRect> joined = JoinedColumns(layers & region);
    if (joined.size() > size_t(MaxPieces))
        return areas;
    std::vector<VkRect2D> pieces;
    pieces.reserve(joined.size());
    for (const QRect &piece : joined)
        pieces.push_back({{piece.x(), piece.y()}, {uint32_t(piece.width()), uint32_t(piece.height())}});
    return pieces;
}
