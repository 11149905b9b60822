#pragma once

#include "modules/Renderer/Frames/RenderFrame.h"
#include "modules/Renderer/Frames/RenderTarget.h"

#include <QQuickItem>

#include <optional>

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
};
