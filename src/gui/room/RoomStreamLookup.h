#pragma once

#include <memory>
#include <string>
#include <vector>

class RoomStreamQueries;
class StreamItem;
namespace Corvanta {
class StreamIdentifier;
}

// The room's streams as the models it owns look them up: one by its id, all of them, the room's
// searches and counts, and whether a stream is the local user's own. The room answers from its
// registry at the moment of asking, so any thread may ask.
class RoomStreamLookup {
public:
    virtual std::shared_ptr<StreamItem> GetStream(const std::string &id) const = 0;
    // In the registry's own order, not the order of arrival.
    virtual std::vector<std::shared_ptr<StreamItem>> GetStreams() const = 0;
    virtual const RoomStreamQueries &GetStreamQueries() const = 0;
    // An asset-library file is its player's, not the sidecar's that streams it.
    virtual bool IsOwnStream(const Corvanta::StreamIdentifier &identifier) const = 0;

protected:
    ~RoomStreamLookup() = default;
};
