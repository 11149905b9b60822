/*
 * Gives a window a thin border, either from the platform or as a Qt Quick item drawn over the
 * scene. WindowBorder asks the platform first and remembers in `drawn` whether it has to draw the
 * border itself. Update then makes the scene match that flag, and must be called again when the
 * scene changes. The item follows its parent's size and paints four rectangles.
 */
#include "modules/Renderer/VulkanWindow/WindowBorderItem.h"

#include <Platform/NativeWindow.h>

#include <QQuickWindow>
#include <QSGRectangleNode>

#include <algorithm>
#include <array>

namespace {

// Above Qt Quick's pop-up layer (1000001), so that a dialog reaching the window's edge stays inside it.
constexpr qreal BorderZ = 2000000;

} // namespace

WindowBorderItem::WindowBorderItem(QQuickItem *frame) : QQuickItem(frame)
{
    setObjectName(QStringLiteral("windowBorder"));
    setFlag(ItemHasContents);
    setZ(BorderZ);
    connect(frame, &QQuickItem::widthChanged, this, &WindowBorderItem::FollowFrame);
    connect(frame, &QQuickItem::heightChanged, this, &WindowBorderItem::FollowFrame);
    // The signals only report later changes, so the first size is taken here.
    FollowFrame();
}

void WindowBorderItem::FollowFrame()
{
    if (const QQuickItem *frame = parentItem())
        setSize(frame->size());
    update();
}

QSGNode *WindowBorderItem::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    // Null on the first paint; later the same four child nodes come back and only their rectangles
    // change. The parent node owns them.
    if (!node) {
        node = new QSGNode;
        for (int edge = 0; edge < 4; ++edge) {
            QSGRectangleNode *line = window()->createRectangleNode();
            line->setColor(Color);
            node->appendChildNode(line);
        }
    }
    const qreal w = width();
    const qreal h = height();
    // Half the size is the cap, so opposite lines cannot overlap. At 100 by 60 the side lines are
    // 1 by 58, from y = 1, so each corner is painted once.
    const qreal side = std::min({Width, w / 2, h / 2});
    const std::array<QRectF, 4> edges = {QRectF(0, 0, w, side), QRectF(0, h - side, w, side),
                                         QRectF(0, side, side, h - 2 * side), QRectF(w - side, side, side, h - 2 * side)};
    QSGNode *child = node->firstChild();
    for (const QRectF &edge : edges) {
        static_cast<QSGRectangleNode *>(child)->setRect(edge);
        child = child->nextSibling();
    }
    return node;
}

WindowBorder::WindowBorder(QWindow &window, std::function<QQuickItem *()> sceneContent)
    : window(window), sceneContent(std::move(sceneContent))
{
}

void WindowBorder::Add()
{
    // The handle is tested first because winId() would create the native window.
    if (window.handle() && Platform::AddWindowBorder(window.winId()))
        return;
    drawn = true;
    Update();
}

void WindowBorder::Remove()
{
    drawn = false;
    Update();
}

void WindowBorder::Update()
{
    QQuickItem *content = sceneContent();
    if (!content)
        return;
    // The pointer turns null when an old scene deletes its items, so a reload leads to a new
    // border here.
    if (drawn && !sceneBorder)
        sceneBorder = new WindowBorderItem(content);
    else if (!drawn && sceneBorder)
        delete sceneBorder.data();
}
