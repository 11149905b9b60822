#pragma once

#include "ModalFrameContent.h"

#include <QQuickView>

#include <functional>

// The frame of the client's secondary windows drawn by Qt Quick itself: a frameless window whose
// document draws a rounded background, an optional title bar and border, and hosts one content item.
// Deriving windows configure the frame through the container and hand their content to SetContentItem.
class ModalWindowController : public QQuickView {
    Q_OBJECT
public:
    ModalWindowController();
    ~ModalWindowController() override;

    void SetContentItem(QQuickItem *item);
    bool WasDragged() const;
    void UpdateWindowWidth();
    void UpdateWindowHeight();

protected:
    // Creates the content document in the view's engine and hands its root item to the frame;
    // `prepare` sets the root's properties before its bindings first run. Null when the document does
    // not load (logged) or its root is not an item.
    QQuickItem *LoadContentDocument(const QUrl &document, const std::function<void(QQuickItem *)> &prepare = {});
    // The frame's title bar with `name`, dragging, resizing when `resizable`, and the window at `size`
    // (its minimum, and its maximum when fixed), centred on its screen's available area.
    void SetUpFrame(const QString &name, bool resizable, const QSize &size);
    // For content that fills the window (rather than giving it its size): the window takes that size
    // now, and the content follows every later resize, the user's included.
    void FillWindowWithContent(const QSize &windowSize);
    void resizeEvent(QResizeEvent *event) override;
    ModalWindowContainer *GetContainer() const { return frame.GetContainer(); }

private:
    ModalFrameContent frame{*this};
    QMetaObject::Connection widthOnVisibility;
    QMetaObject::Connection heightOnVisibility;
    bool contentFillsWindow = false;
};
