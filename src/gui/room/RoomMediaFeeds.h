#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class MediaFeed;

// The media feed of each of the room's streams, by the text of the stream's identifier: the stream's
// subscription (the core asking for its callbacks) and its item meet here once, whichever comes first,
// so that no picture looks anything up on its way. Any thread.
class RoomMediaFeeds {
public:
    // The stream's feed, made if it has none yet.
    std::shared_ptr<MediaFeed> FeedFor(const std::string &id);
    // An item made with a feed of its own brings it: the stream's callbacks asked for later write there.
    void Register(const std::string &id, const std::shared_ptr<MediaFeed> &feed);
    // The stream ended: its feed keeps nothing more, and a stream under the same id later gets a new one.
    void Release(const std::string &id);
    void Clear();

private:
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<MediaFeed>> feeds;
};
