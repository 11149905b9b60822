#pragma once

#include "modules/Renderer/Frames/RenderTarget.h"

#include <QQuickItem>

// The scene item whose pictures a video renderer draws, as its window sees it on the GUI thread when
// it weighs the output formats its items ask for. The renderer is handed what it draws and asks the
// item nothing; the item's class may use the renderer and the window freely.
class RenderFrameSource : public QQuickItem {
    Q_OBJECT
public:
    using QQuickItem::QQuickItem;

    // The rectangle, fitting and layer of the item's own picture.
    virtual RenderTarget GetRenderTarget() const = 0;
    virtual bool IsToneMappingEnabled() const = 0;
    // Whose output format wins when several items share a window.
    virtual bool IsPriorityRender() const = 0;
};
