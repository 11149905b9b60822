#include "StreamWatchers.h"

#include <QMetaObject>

#include <utility>

StreamWatchers::StreamWatchers(std::function<bool()> watchedAnyway) : watchedAnyway(std::move(watchedAnyway)) {}

void StreamWatchers::SetShownBy(const QObject *viewer, bool shown)
{
    const auto [entry, added] = viewers.try_emplace(viewer, shown);
    if (!added && entry->second == shown)
        return;
    entry->second = shown;
    Recheck();
}

void StreamWatchers::ForgetViewer(const QObject *viewer)
{
    if (viewers.erase(viewer) > 0)
        Recheck();
}

void StreamWatchers::Recheck()
{
    if (std::exchange(settling, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            settling = false;
            Settle();
        },
        Qt::QueuedConnection);
}

bool StreamWatchers::ViewersWatch() const
{
    // Only tiles know that nothing shows the stream.
    if (viewers.empty() || watchedAnyway())
        return true;
    for (const auto &[viewer, shown] : viewers)
        if (shown)
            return true;
    return false;
}

void StreamWatchers::Settle()
{
    const bool now = ViewersWatch();
    if (now == watched)
        return;
    watched = now;
    emit WatchedChanged();
}
