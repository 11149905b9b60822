#pragma once

#include "ModalWindowContainer.h"

#include <QPointer>
#include <QQuickItem>

class QWindow;

// What the two modal frames share: the frame document's container and content host, the hosted content
// item, and the rule that keeps the window as large as the content plus the title bar and borders.
class ModalFrameContent {
public:
    static constexpr int TitleBarHeight = 36;
    static constexpr int BorderSize = 18;

    explicit ModalFrameContent(QWindow &window) : window(window) {}

    // Takes the document's container and content host from its root; null forgets them.
    void WireTo(QQuickItem *documentRoot);
    // The container wires itself to the window: its root window, and sizing on border changes.
    void WireContainer();
    void Forget();

    void SetContentItem(QQuickItem *item);
    void UpdateWindowWidth();
    void UpdateWindowHeight();
    // The inverse rule, for windows whose content follows the window: the content takes what a window
    // of that size leaves inside the title bar and borders.
    void FitContentTo(const QSize &windowSize);
    bool WasDragged() const;

    ModalWindowContainer *GetContainer() const { return container; }
    QQuickItem *GetContentItem() const { return contentItem; }
    QQuickItem *GetContentHost() const { return contentHost; }

private:
    QWindow &window;
    QPointer<ModalWindowContainer> container;
    QPointer<QQuickItem> contentItem;
    QPointer<QQuickItem> contentHost;
};
