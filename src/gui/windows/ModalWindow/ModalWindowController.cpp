/*
 * Shows the modal frame in a plain Qt Quick view. The constructor prepares the engine, loads the
 * frame document and wires the frame to it; deriving windows then load their content and set up
 * the frame. By default the window follows the content's size. After FillWindowWithContent the
 * content follows the window instead, through resizeEvent.
 */
#include "ModalWindowController.h"

#include "modules/Renderer/QmlScene.h"

#include <Corvanta/Render/VulkanContext.h>
#include "utils/GuardedQmlNetworkAccess.h"
#include "utils/WindowUtils.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QResizeEvent>

ModalWindowController::ModalWindowController() : QQuickView(static_cast<QWindow *>(nullptr))
{
    // Qt Quick renders through Vulkan in this client, and Qt 6.4 makes no instance of its own for a
    // window: without the client's, the window stays black.
    if (QQuickWindow::graphicsApi() == QSGRendererInterface::Vulkan)
        setVulkanInstance(Corvanta::Render::VulkanContext::GetContext(0)->GetInstance());
#ifdef Q_OS_LINUX
    // Windows are opaque here (see CorvantaApp::SelectGraphicsApi): the corners take the frame's own
    // dark colour.
    setColor(QColor(0x0f, 0x0f, 0x0f));
#else
    // Only the document's rounded background is painted.
    setColor(Qt::transparent);
#endif
    // The document's root fills the window, whatever sets the window's size.
    setResizeMode(QQuickView::SizeRootObjectToView);
    // The import path and the guarded network access must be on the engine before setSource, which
    // loads the document with them.
    engine()->addImportPath(QStringLiteral("qrc:/corvanta"));
    UseGuardedNetworkAccess(*engine());
    setSource(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/ModalWindow/ModalWindow.qml")));

    frame.WireTo(qobject_cast<QQuickItem *>(rootObject()));
    frame.WireContainer();
    widthOnVisibility = connect(this, &QWindow::visibilityChanged, this, [this] { UpdateWindowWidth(); });
    heightOnVisibility = connect(this, &QWindow::visibilityChanged, this, [this] { UpdateWindowHeight(); });
}

ModalWindowController::~ModalWindowController()
{
    // The handlers reach into the frame member, which no longer exists while the base class is
    // being destroyed.
    disconnect(widthOnVisibility);
    disconnect(heightOnVisibility);
}

void ModalWindowController::SetContentItem(QQuickItem *item)
{
    frame.SetContentItem(item);
}

bool ModalWindowController::WasDragged() const
{
    return frame.WasDragged();
}

void ModalWindowController::UpdateWindowWidth()
{
    frame.UpdateWindowWidth();
}

void ModalWindowController::UpdateWindowHeight()
{
    frame.UpdateWindowHeight();
}

// With title bar and borders, a window of 600 by 400 gives content of 582 by 346. The content's
// own size signals lead back to 600 by 400, and the final resize covers a window that has no
// content yet.
void ModalWindowController::FillWindowWithContent(const QSize &windowSize)
{
    // Set before the resize so that the event it causes already refits the content.
    contentFillsWindow = true;
    frame.FitContentTo(windowSize);
    resize(windowSize);
}

void ModalWindowController::resizeEvent(QResizeEvent *event)
{
    // The base class first sizes the document's root to the window; the content inside it is
    // fitted afterwards.
    QQuickView::resizeEvent(event);
    if (contentFillsWindow)
        frame.FitContentTo(event->size());
}

QQuickItem *ModalWindowController::LoadContentDocument(const QUrl &document,
                                                      const std::function<void(QQuickItem *)> &prepare)
{
    auto component = LoadQmlComponent(*engine(), document);
    if (!component)
        return nullptr;
    // Creation is split in two: beginCreate builds the objects, and completeCreate finishes them.
    // Properties set by `prepare` in between are there when the bindings are first evaluated.
    QObject *object = component->beginCreate(engine()->rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        // Nobody else owns the object yet. When creation failed it is null, and deleting null does
        // nothing.
        delete object;
        return nullptr;
    }
    if (prepare)
        prepare(item);
    // Handed over before completion, so bindings that look at the parent find the content host,
    // and size changes during completion already reach the window.
    SetContentItem(item);
    component->completeCreate();
    return item;
}

void ModalWindowController::SetUpFrame(const QString &name, bool resizable, const QSize &size)
{
    setMinimumSize(size);
    if (!resizable)
        setMaximumSize(size);
    // The title bar has to be switched on before FillWindowWithContent below, which subtracts its
    // height from the content.
    if (ModalWindowContainer *container = GetContainer()) {
        container->SetResizeEnabled(resizable);
        container->SetDragEnabled(true);
        container->SetTitleBarEnabled(true);
        container->SetModalName(name);
        container->setSize(size);
    }
    FillWindowWithContent(size);
    CenterOnAvailableScreen(*this, size);
}
