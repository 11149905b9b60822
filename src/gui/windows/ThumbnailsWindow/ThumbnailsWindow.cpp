#include "ThumbnailsWindow.h"

#include "ThumbnailsViewController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "room/StreamRoom.h"

ThumbnailsWindow::ThumbnailsWindow(std::weak_ptr<StreamRoom> room, int layout, std::weak_ptr<ViewContext> context)
    : VulkanWindow(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/ThumbnailsWindow/ThumbnailsWindow.qml")), nullptr),
      room(std::move(room)), context(std::move(context)), layout(layout)
{
    // A first size, so the window is exposed and loads its scene; the scene then sizes it to the strip.
    resize(layout == 1 ? QSize(240, 720) : layout == 2 ? QSize(720, 720) : QSize(1280, 202));
}

ThumbnailsWindow::~ThumbnailsWindow()
{
    room.reset();
}

void ThumbnailsWindow::ShowFrameless()
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    // The native window first: a window system's border is a style of it.
    winId();
    GetWindowBorder().Add();
    setFlag(Qt::WindowStaysOnTopHint, true);
    show();
}

void ThumbnailsWindow::OnDeviceReset()
{
    InvalidateQml();
    close();
}

// The strip is detached before it is bound: binding the ordering handler makes its tiles, and they
// take the detached flag and this window as they are made.
void ThumbnailsWindow::OnQmlReady()
{
    const auto root = GetRootItem().lock();
    if (!root)
        return;
    if (auto *view = qobject_cast<ThumbnailsViewController *>(root.get()))
        view->SetRootWindow(this);
    if (auto *strip = root->findChild<ThumbnailsController *>(QStringLiteral("thumbnailsController"))) {
        strip->SetIsDetached(true);
        strip->SetWindow(this);
        strip->SetViewContext(context);
        strip->SetStreamRoom(room);
        if (const auto locked = room.lock())
            strip->SetStreamsOrderingHandler(locked->GetServices().GetStreamsOrderingHandler());
        strip->SetThumbnailsLayout(layout);
    }
    VulkanWindow::OnQmlReady();
}
