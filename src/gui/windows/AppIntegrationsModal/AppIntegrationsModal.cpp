#include "AppIntegrationsModal.h"

#include "AppIntegrationsController.h"
#include "windows/ModalWindow/ModalWindowContainer.h"

#include <Corvanta/Logger.h>
#include <Corvanta/VideoRoom.h>
#include <Platform/NativeWindow.h>

#include <QCloseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimerEvent>

namespace {
constexpr auto AppIntegrationsModalCategory = "QML";

WId AppIntegrationsModalNativeWindow(int handle)
{
    // The monitor hands over the handle's low 32 bits: X window ids (and Win32 top-level handles) fit.
    return static_cast<WId>(static_cast<quint32>(handle));
}
} // namespace

AppIntegrationsModal::VisibilityStep AppIntegrationsModal::DecideVisibility(bool foreground, bool windowed,
                                                                            bool minimised, bool active,
                                                                            bool popupVisible, bool minimizeRequested)
{
    VisibilityStep step;
    if (foreground) {
        if (!windowed && !minimizeRequested) {
            step.showNormal = true;
            return step;
        }
    } else if (!minimised && !active && !popupVisible) {
        step.showMinimized = true;
        windowed = false;
    }
    // The user brought back a window they had minimised themselves: it follows the application again.
    step.clearMinimizeRequested = minimizeRequested && windowed;
    return step;
}

AppIntegrationsModal::AppIntegrationsModal(int appWindowHandle, std::weak_ptr<LiveRoom> room,
                                           std::shared_ptr<Corvanta::VideoRoom> engine, int integrationType)
    : room(std::move(room)), engine(std::move(engine)), integrationType(integrationType),
      appWindowHandle(appWindowHandle)
{
    // Not transparent for input, not even until Open sets the flags: on X11, taking that flag away
    // later leaves an input region of the window's size at that moment, before the view has sized it.
    setFlags(Qt::Dialog | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
             | Qt::NoDropShadowWindowHint);
    followTimerId = startTimer(FollowIntervalMs, Qt::CoarseTimer);
    const QRect app = Platform::GetNativeWindowRect(AppIntegrationsModalNativeWindow(appWindowHandle));
    setPosition(PlaceBeside(app));
    FollowApplication();
}

AppIntegrationsModal::~AppIntegrationsModal()
{
    if (followTimerId != -1)
        killTimer(followTimerId);
}

AppIntegrationsModal *AppIntegrationsModal::Open(int appWindowHandle, std::weak_ptr<LiveRoom> room,
                                                 std::shared_ptr<Corvanta::VideoRoom> engine, int integrationType)
{
    auto *modal = new AppIntegrationsModal(appWindowHandle, std::move(room), std::move(engine), integrationType);
    modal->setFlags(Qt::Window | Qt::FramelessWindowHint);
    return modal;
}

void AppIntegrationsModal::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == followTimerId)
        FollowApplication();
    else
        ModalVulkanWindowController::timerEvent(event);
}

void AppIntegrationsModal::FollowApplication()
{
    const WId app = AppIntegrationsModalNativeWindow(appWindowHandle);
    const bool foreground = Platform::IsForegroundWindow(app);
    const bool popupVisible = optionsPopup && optionsPopup->isVisible();
    if (foreground != flags().testFlag(Qt::WindowStaysOnTopHint))
        setFlag(Qt::WindowStaysOnTopHint, foreground);
    const bool minimizeRequested = controller && controller->IsMinimizeRequested();
    const QWindow::Visibility shown = visibility();
    const VisibilityStep step =
        DecideVisibility(foreground, shown == QWindow::Windowed, shown == QWindow::Minimized, isActive(), popupVisible,
                         minimizeRequested);
    if (step.showNormal)
        showNormal();
    if (step.showMinimized)
        showMinimized();
    if (step.clearMinimizeRequested && controller)
        controller->SetMinimizeRequested(false);

    const QRect rect = Platform::GetNativeWindowRect(app);
    // A window that is gone cannot be measured: the window stays where it is until it is closed.
    if (rect.isNull())
        return;
    const bool unchanged = rect.left() == lastLeft && rect.top() == lastTop;
    const QPoint place = PlaceBeside(rect);
    if (position() != place && WasDragged() && unchanged)
        detached = true;
    if (!detached && position() != place)
        setPosition(place);
    lastLeft = rect.left();
    lastTop = rect.top();
}

void AppIntegrationsModal::OnQmlReady()
{
    const auto root = GetRootItem().lock();
    if (!root)
        return;
    ModalVulkanWindowController::OnQmlReady();
    if (const auto engine = GetQmlEngine().lock()) {
        QQmlComponent component(engine.get(), QUrl(QString::fromLatin1(ViewUrl)));
        if (component.isError())
            LOG(Corvanta::Logger::Error, AppIntegrationsModalCategory, "Error loading QML: %s",
                component.errorString().toUtf8().constData());
        if (!component.isReady())
            return;
        QObject *object = component.create(engine->rootContext());
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item)
            delete object;
        SetContentItem(item);
    }
    controller = root->findChild<AppIntegrationsController *>(QStringLiteral("integrationsController"));
    if (controller) {
        controller->Init(room, engine, appWindowHandle, integrationType);
        connect(controller, &AppIntegrationsController::MinimizeWindow, this, &AppIntegrationsModal::OnMinimizeWindow);
    }
    optionsPopup = root->findChild<QQuickWindow *>(QStringLiteral("optionsPopup"));
    if (auto *container = qobject_cast<ModalWindowContainer *>(root.get())) {
        container->SetResizeEnabled(false);
        container->SetDragEnabled(true);
        container->SetAddBorders(false);
    }
}

void AppIntegrationsModal::OnMinimizeWindow()
{
    if (controller)
        controller->SetMinimizeRequested(true);
    showMinimized();
}

void AppIntegrationsModal::closeEvent(QCloseEvent *event)
{
    if (optionsPopup)
        optionsPopup->close();
    hide();
    setParent(nullptr);
    deleteLater();
    ModalVulkanWindowController::closeEvent(event);
}

void AppIntegrationsModal::InvalidateQml()
{
    controller = nullptr;
    ModalVulkanWindowController::InvalidateQml();
}
