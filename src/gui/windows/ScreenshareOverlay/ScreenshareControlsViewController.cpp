/*
 * Runs the small control bar of a screen share. Its document gets this object as its controller
 * and calls stopSharing through it, which hands the work to the room's thread. The bar takes its
 * size from the document's root item, again whenever the overlay asks for it. The room is held
 * weakly, so an open bar does not keep it alive, whereas the engine is shared.
 */
#include "ScreenshareControlsViewController.h"

#include "room/LiveRoom.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/VideoRoom.h>

#include <QQuickItem>

ScreenshareControlsViewController::ScreenshareControlsViewController()
    : VulkanWindow(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/ScreenshareOverlay/ScreenshareControlsView.qml")),
                   nullptr)
{
    qRegisterMetaType<ScreenshareControlsViewController *>("ScreenshareControlsViewController*");
    setFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // A surface format counts only for a platform window created after it is set, so this belongs
    // in the constructor, ahead of the overlay's call to create().
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(0);
    setFormat(surface);
    // The bar's own size, so that the overlay centres it right before its scene exists.
    resize(564, 54);
}

ScreenshareControlsViewController::~ScreenshareControlsViewController() = default;

void ScreenshareControlsViewController::SetRoom(std::weak_ptr<LiveRoom> value,
                                               std::shared_ptr<Corvanta::VideoRoom> roomEngine)
{
    room = std::move(value);
    engine = std::move(roomEngine);
}

void ScreenshareControlsViewController::SetStreamId(std::string value)
{
    streamId = std::move(value);
}

void ScreenshareControlsViewController::ResizeToContent()
{
    const auto root = GetRootItem().lock();
    if (!root)
        return;
    const QSize content(static_cast<int>(root->width()), static_cast<int>(root->height()));
    // Skips negative sizes and unchanged ones; the overlay may call this many times a second.
    if (content.isValid() && content != size())
        resize(content);
}

// The call holds the room until it has run: the overlay, and this window with it, go away in it.
void ScreenshareControlsViewController::stopSharing()
{
    const auto locked = room.lock();
    if (!locked || !engine)
        return;
    // The stream id and the engine are copied because this window may be gone when the call runs;
    // the lambda must not capture `this`.
    const std::string id = streamId;
    RunOnThreadOf(
        locked.get(),
        [locked, engine = engine, id] {
            engine->StopOutgoingStream(id);
            locked->GetWindows().CloseScreenshareOverlay(id);
        },
        HandOffTiming::Later);
}

void ScreenshareControlsViewController::OnQmlReady()
{
    VulkanWindow::OnQmlReady();
    SetAlphaBufferEnabled(false);
    const auto root = GetRootItem().lock();
    if (!root)
        return;
    // Set only once the scene exists, as the property lives on the document's root.
    root->setProperty("controller", QVariant::fromValue(this));
    ResizeToContent();
}
