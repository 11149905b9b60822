/*
 * Puts the shared modal frame into a window drawn with Vulkan. Once the scene is ready the frame
 * is wired to its document, content that was set earlier is placed, and the window takes its size
 * from it. When the scene is invalidated, the frame lets go of the document before the base class
 * does its part.
 */
#include "ModalVulkanWindowController.h"

#include <QQuickItem>

ModalVulkanWindowController::ModalVulkanWindowController()
    : VulkanWindow(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/ModalWindow/ModalWindow.qml")), nullptr)
{
    widthOnVisibility = connect(this, &QWindow::visibilityChanged, this, [this] { UpdateWindowWidth(); });
    heightOnVisibility = connect(this, &QWindow::visibilityChanged, this, [this] { UpdateWindowHeight(); });
}

ModalVulkanWindowController::~ModalVulkanWindowController()
{
    // Both handlers use the frame member, which is destroyed before the window base class; a
    // visibility change during that later step must no longer reach them.
    disconnect(widthOnVisibility);
    disconnect(heightOnVisibility);
    // Inside a destructor the call does not reach overrides in deriving classes, and the qualified
    // name makes that plain.
    ModalVulkanWindowController::InvalidateQml();
}

void ModalVulkanWindowController::OnQmlReady()
{
    const auto root = GetRootItem().lock();
    if (!root)
        return;
    frame.WireTo(root.get());
    // Content handed over before the scene existed is placed now, visually only.
    if (QQuickItem *content = frame.GetContentItem())
        content->setParentItem(frame.GetContentHost());
    // Comes after the content is placed, because wiring the container also sizes the window to
    // that content.
    frame.WireContainer();
    VulkanWindow::OnQmlReady();
}

void ModalVulkanWindowController::InvalidateQml()
{
    frame.Forget();
    VulkanWindow::InvalidateQml();
}

void ModalVulkanWindowController::OnDeviceReset()
{
    // A modal frame does not outlive its device: it closes instead of rebuilding its scene.
    InvalidateQml();
    close();
}

void ModalVulkanWindowController::SetContentItem(QQuickItem *item)
{
    frame.SetContentItem(item);
}

bool ModalVulkanWindowController::WasDragged() const
{
    return frame.WasDragged();
}

void ModalVulkanWindowController::UpdateWindowWidth()
{
    frame.UpdateWindowWidth();
}

void ModalVulkanWindowController::UpdateWindowHeight()
{
    frame.UpdateWindowHeight();
}
