/*
 * Holds the modal frame's settings and signals their changes to whatever is bound to them. The
 * root window and border setters signal only on a real change, the others on every call.
 */
#include "ModalWindowContainer.h"

#include <QScreen>

ModalWindowContainer::~ModalWindowContainer() = default;

void ModalWindowContainer::SetRootWindow(QWindow *window)
{
    if (rootWindow == window)
        return;
    rootWindow = window;
    emit RootWindowChanged();
}

void ModalWindowContainer::SetResizeEnabled(bool enabled)
{
    resizeEnabled = enabled;
    emit ResizeEnabledChanged();
}

void ModalWindowContainer::SetDragEnabled(bool enabled)
{
    dragEnabled = enabled;
    emit DragEnabledChanged();
}

void ModalWindowContainer::SetTitleBarEnabled(bool enabled)
{
    titleBarEnabled = enabled;
    emit TitleBarEnabledChanged();
}

void ModalWindowContainer::SetModalName(const QString &name)
{
    modalName = name;
    emit ModalNameChanged();
}

QRect ModalWindowContainer::GetAvailableScreenGeometry() const
{
    // Without a window or screen the result is a null rectangle, which a user of the property has
    // to expect.
    if (!rootWindow || !rootWindow->screen())
        return {};
    return rootWindow->screen()->availableGeometry();
}

void ModalWindowContainer::SetAddBorders(bool enabled)
{
    // ModalFrameContent resizes the window on this signal, so an unchanged value must not send it.
    if (addBorders == enabled)
        return;
    addBorders = enabled;
    emit AddBordersChanged();
}

void ModalWindowContainer::hideWindowStandardButtons()
{
}

void ModalWindowContainer::close()
{
    // The queued call is dropped if the container is destroyed first. The root window is checked
    // when the call runs, since the frame may have been unwired in between.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (rootWindow)
                rootWindow->close();
        },
        Qt::QueuedConnection);
}
