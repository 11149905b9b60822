#include "TopLevelWindowUpkeep.h"

#include <Platform/NativeWindow.h>

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

bool StaysOnTop(const QWindow &window)
{
    return window.flags().testFlag(Qt::WindowStaysOnTopHint);
}

bool Shown(const QWindow &window)
{
    return window.handle() && window.isVisible() && window.type() != Qt::ForeignWindow;
}

} // namespace

TopLevelWindowUpkeep::TopLevelWindowUpkeep(QObject *parent) : QObject(parent) {}

void TopLevelWindowUpkeep::Install(QGuiApplication &application)
{
    if (application.findChild<TopLevelWindowUpkeep *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new TopLevelWindowUpkeep(&application));
}

bool TopLevelWindowUpkeep::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PlatformSurface) {
        auto *window = qobject_cast<QWindow *>(watched);
        // Another program's window (one the client only embeds or follows) is left as its owner made it.
        if (window && window->type() != Qt::ForeignWindow &&
            static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            Platform::UseScreenColormap(window->winId());
    } else if (event->type() == QEvent::Expose) {
        if (auto *window = qobject_cast<QWindow *>(watched); window && window->isTopLevel() && !StaysOnTop(*window))
            KeepOnTopWindowsAbove(*window);
    }
    return QObject::eventFilter(watched, event);
}

void TopLevelWindowUpkeep::KeepOnTopWindowsAbove(const QWindow &exposed) const
{
    if (!Shown(exposed))
        return;
    std::vector<WId> shown;
    std::vector<QWindow *> onTop;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!Shown(*window))
            continue;
        shown.push_back(window->winId());
        if (StaysOnTop(*window))
            onTop.push_back(window);
    }
    if (onTop.empty() || Platform::WindowManagerRuns())
        return;
    const std::vector<WId> stacked = Platform::InStackingOrder(shown);
    const auto staysOnTop = [&onTop](WId id) {
        return std::any_of(onTop.begin(), onTop.end(), [id](const QWindow *window) { return window->winId() == id; });
    };
    // Already above all the others: nothing to raise, and no expose to start this again.
    const auto firstOnTop = std::find_if(stacked.begin(), stacked.end(), staysOnTop);
    if (std::none_of(firstOnTop, stacked.end(), [&](WId id) { return !staysOnTop(id); }))
        return;
    for (const WId id : stacked)
        for (QWindow *window : onTop)
            if (window->winId() == id)
                window->raise();
}
