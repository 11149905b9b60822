#pragma once

#include <QObject>

#include <functional>
#include <map>

// Who watches a stream's video: each tile tells whether it is on a screen now, and forgets itself when
// it leaves its scene. While tiles have told and none shows the stream, and nothing else watches it
// (a capture card that plays it out), nobody watches it. Settled one turn of the event loop later, so
// that a tile replaced by another in the same turn changes nothing. Runs on the stream item's thread.
class StreamWatchers : public QObject {
    Q_OBJECT
public:
    // `watchedAnyway` tells whether the stream is watched whatever its tiles say.
    explicit StreamWatchers(std::function<bool()> watchedAnyway);

    void SetShownBy(const QObject *viewer, bool shown);
    void ForgetViewer(const QObject *viewer);
    // What `watchedAnyway` says changed: settled again, one turn later.
    void Recheck();
    // As last settled; a stream no tile has told of yet is watched.
    bool IsWatched() const { return watched; }

signals:
    void WatchedChanged();

private:
    bool ViewersWatch() const;
    void Settle();

    const std::function<bool()> watchedAnyway;
    std::map<const QObject *, bool> viewers;
    bool watched = true;
    bool settling = false;
};
