#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {
class RemoteControlRelay;
}

namespace Corvanta::Janus {

// The App Shares this client publishes in a room, and its screen shares whose control travels through
// the room, from their publish to their end. A share counts (an end finds it running, the service
// hears its application connected) only once its stream is published; one that ends while its publish
// is on its way leaves nothing running. Any thread.
class JanusAppShares {
public:
    struct Share {
        std::string remoteAppId;
        std::string streamId;
        // The member who shares the application.
        std::string ownerId;
        // The other members may control it from the start.
        bool open = false;
    };
    // Heard once, on whichever thread, whether the share's stream was published; dropping every copy
    // unheard counts as not published.
    using Settled = std::function<void(bool published)>;
    using Publish = std::function<void(Settled settled)>;
    using Stop = std::function<void(const std::string &streamId)>;

    // The relay announces each running share's application to the service, and carries its control.
    JanusAppShares(Stop stop, std::shared_ptr<RemoteControlRelay> relay);

    // Runs `publish` for the share. Ready once the share runs; holds a Backend::Exception when its
    // publish failed, when it ended first, or when the application has a share here already.
    std::future<void> Start(const Share &share, const Publish &publish);
    // False when the application has no share here, running or on its way.
    bool End(const std::string &remoteAppId);
    // The share's stream stops by itself (its owner stopped it): the share ends without stopping it
    // again. False when the stream is no share's.
    bool EndOfStream(const std::string &streamId);
    // The room ended, and every share with it; their applications leave with every other application
    // of the room, which the room's relay withdraws.
    void Clear();

private:
    struct Entry {
        Share share;
        uint64_t serial = 0;
        bool running = false;
        std::promise<void> started;
    };
    bool End(const std::string &remoteAppId, bool stopStream);
    // False when the share ended first and what was published is to stop.
    bool Settle(const std::string &remoteAppId, uint64_t serial, bool published);

    const Stop stop;
    const std::shared_ptr<RemoteControlRelay> relay;
    std::mutex mutex;
    std::map<std::string, Entry> entries;
    uint64_t nextSerial = 0;
};

} // namespace Corvanta::Janus
