#pragma once

#include "modules/Renderer/Frames/RenderTarget.h"

#include <QQuickItem>

#include <optional>

struct RenderFrame;

// The scene item whose pictures a video renderer draws, as the renderer and its window see it on the
// GUI thread. They know the item only through this, so the item's class may use them freely.
class RenderFrameSource : public QQuickItem {
    Q_OBJECT
public:
    using QQuickItem::QQuickItem;

    // The next converted picture, without waiting.
    virtual std::optional<RenderFrame> PopRenderFrame() = 0;
    // The rectangle, fitting and layer of the item's own picture.
    virtual RenderTarget GetRenderTarget() const = 0;
    virtual bool IsToneMappingEnabled() const = 0;
    // Whose output format wins when several items share a window.
    virtual bool IsPriorityRender() const = 0;

signals:
    // A new picture waits for PopRenderFrame; emitted on the item's thread. The window draws only when
    // something asks, so a source that does not say so is not shown.
    void RenderFrameReady();
};
