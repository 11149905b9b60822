#pragma once

#include "ModalFrameContent.h"

#include <QQuickView>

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
    ModalWindowContainer *GetContainer() const { return frame.GetContainer(); }

private:
    ModalFrameContent frame{*this};
    QMetaObject::Connection widthOnVisibility;
    QMetaObject::Connection heightOnVisibility;
};
