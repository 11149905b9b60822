#include "StreamWatchers.h"

#include <QMetaObject>

#include <optional>

#include <utility>

StreamWatchers::StreamWatchers(std::function<bool()> watchedAnyway) : watchedAnyway(std::move(watchedAnyway)) {}

void StreamWatchers::SetShownBy(const QObject *viewer, bool shown, QSize size)
{
    const Sight sight{shown, size.isEmpty() ? QSize() : size};
    const auto [entry, added] = viewers.try_emplace(viewer, sight);
    if (!added && entry->second == sight)
        return;
    entry->second = sight;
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
    for (const auto &[viewer, sight] : viewers)
        if (sight.shown)
            return true;
    return false;
}

void StreamWatchers::Settle()
{
    // A tile not laid out yet (of no size) asks for no more than the sized ones need; where no tile
    // that shows the stream has a size yet, the stream is shown whole.
    std::optional<QSize> largest;
    for (const auto &[viewer, sight] : viewers) {
        if (!sight.shown)
            continue;
        if (!largest || largest->isEmpty())
            largest = sight.size;
        else if (!sight.size.isEmpty())
            largest = largest->expandedTo(sight.size);
    }
    if (largest && *largest != shownSize) {
        shownSize = *largest;
        emit ShownSizeChanged();
    }
    const bool now = ViewersWatch();
    if (now == watched)
        return;
    watched = now;
    emit WatchedChanged();
}
