#pragma once

#include <QStringList>

#include <memory>

class StreamController;
class StreamItem;
namespace Corvanta::Backend {
class RemoteApp;
}

// The shared application a tile's stream shows: who drives it, by the names the stream's room knows
// them by, and the tile's following of that, which waits for the application to connect when the
// tile is there first. The tile hands in its stream member.
class StreamTileRemoteApp {
public:
    explicit StreamTileRemoteApp(const std::shared_ptr<StreamItem> &stream) : stream(stream) {}

    // Empty without a stream or before the application connected.
    std::shared_ptr<Corvanta::Backend::RemoteApp> GetApp() const;
    bool IsRemoteApp() const;
    // Read afresh each time; empty once the room has gone.
    QStringList GetControllerNames() const;
    // Repeats the application's changes of its controllers as the tile's RemoteControllersChanged and
    // announces them once. An application that has not connected yet has the tile's
    // SubscribeToRemoteAppStateChange run again at the next one that connects.
    void Follow(StreamController &tile) const;

private:
    const std::shared_ptr<StreamItem> &stream;
};
