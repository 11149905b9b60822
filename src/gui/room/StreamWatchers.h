#pragma once

#include <QObject>
#include <QSize>

#include <functional>
#include <map>

// Who watches a stream's video: each tile tells whether it is on a screen now, and forgets itself when
// it leaves its scene. While tiles have told and none shows the stream, and nothing else watches it
// (a capture card that plays it out), nobody watches it. Settled one turn of the event loop later, so
// that a tile replaced by another in the same turn changes nothing. Each tile that shows the stream
// tells the size in pixels it shows it at; the largest of them is settled with the rest. Runs on the
// stream item's thread.
class StreamWatchers : public QObject {
    Q_OBJECT
public:
    // `watchedAnyway` tells whether the stream is watched whatever its tiles say.
    explicit StreamWatchers(std::function<bool()> watchedAnyway);

    // `size` in pixels; an empty one is a tile of no known size yet (not laid out).
    void SetShownBy(const QObject *viewer, bool shown, QSize size = {});
    void ForgetViewer(const QObject *viewer);
    // What `watchedAnyway` says changed: settled again, one turn later.
    void Recheck();
    // As last settled; a stream no tile has told of yet is watched.
    bool IsWatched() const { return watched; }
    // As last settled: the largest size any tile that shows the stream shows it at, each side on its
    // own, of the tiles that know their size; empty (the stream whole) where none of them does or none
    // has told. While no tile shows the stream, the size they last showed it at.
    QSize GetShownSize() const { return shownSize; }

signals:
    void WatchedChanged();
    void ShownSizeChanged();

private:
    struct Sight {
        bool shown = false;
        QSize size;
        friend bool operator==(const Sight &, const Sight &) = default;
    };
    bool ViewersWatch() const;
    void Settle();

    const std::function<bool()> watchedAnyway;
    std::map<const QObject *, Sight> viewers;
    QSize shownSize;
    bool watched = true;
    bool settling = false;
};
