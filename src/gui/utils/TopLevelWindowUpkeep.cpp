/*
 * An event filter on the application sees the surface and expose events of the client's own
 * windows. Both kinds first pass the colormap step, which acts once for each native window id; the
 * expose of a top-level window that does not ask to stay on top then leads to the restacking step.
 * The table of ids ties the events together: a surface about to go resets its entry to 0, so the
 * next native window counts as new even under the same number. Events are passed on, not consumed.
 */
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

// The handle is tested first because winId(), which the callers go on to use, would create a
// native window for a QWindow that has none.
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
    const bool surface = event->type() == QEvent::PlatformSurface;
    if (!surface && event->type() != QEvent::Expose)
        return QObject::eventFilter(watched, event);
    auto *window = qobject_cast<QWindow *>(watched);
    // Another program's window (one the client only embeds or follows) is left as its owner made it.
    if (!window || window->type() == Qt::ForeignWindow || !window->handle())
        return QObject::eventFilter(watched, event);
    if (surface && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                       QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        // The id may come back for the next native window.
        if (const auto known = colormapped.find(window); known != colormapped.end())
            *known = 0;
        return QObject::eventFilter(watched, event);
    }
    KeepScreenColormap(*window);
    if (!surface && window->isTopLevel() && !StaysOnTop(*window))
        KeepOnTopWindowsAbove(*window);
    return QObject::eventFilter(watched, event);
}

void TopLevelWindowUpkeep::KeepScreenColormap(QWindow &window)
{
    // A window made anew by Qt shows itself again, exposed, under a new id.
    const WId id = window.winId();
    const auto known = colormapped.constFind(&window);
    if (known != colormapped.cend() && *known == id)
        return;
    // Connected only with the window's first entry; a reset to 0 keeps the entry, so a new id adds
    // no second connection. The pointer serves only as a key here, since the QWindow part is
    // already gone when destroyed is emitted.
    if (known == colormapped.cend())
        connect(&window, &QObject::destroyed, this, [this](QObject *gone) { colormapped.remove(gone); });
    Platform::UseScreenColormap(id);
    colormapped.insert(&window, id);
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
    // The order is read from the bottom up. With A, T1, B, T2 and T1 and T2 staying on top, B lies
    // above T1, so T1 and then T2 are raised: A, B, T1, T2.
    for (const WId id : stacked)
        for (QWindow *window : onTop)
            if (window->winId() == id)
                window->raise();
}
