#pragma once

#include <Corvanta/StreamDirection.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class StreamItem;

// The room's stream items, one per stream, keyed by the text of the stream's identifier, and the ids of
// the streams popped out into windows of their own, in the order they were popped out. The core's
// threads look items up while the room's thread adds and removes them, so every call locks; an item is
// told to stop announcing frames as it leaves, since a core thread may still hold it from a look-up.
class RoomStreamRegistry {
public:
    // False, and nothing changes, when an item under the key is already there.
    bool Add(const std::string &key, const std::shared_ptr<StreamItem> &stream);
    // The removed item, or null when none is under the id; a removed stream is popped out no more.
    std::shared_ptr<StreamItem> Remove(const std::string &id);
    // The items only: the popped-out list stays with the room object.
    void Clear();

    bool Contains(const std::string &id) const;
    std::shared_ptr<StreamItem> Find(const std::string &id) const;
    // The first item, in the map's own order, that the test accepts; tested under the lock.
    std::shared_ptr<StreamItem> FindFirst(const std::function<bool(const StreamItem &)> &accepts) const;
    // In the map's own order, not the order of arrival.
    std::vector<std::shared_ptr<StreamItem>> List() const;
    std::vector<std::shared_ptr<StreamItem>> List(Corvanta::StreamDirection direction) const;
    // Tested outside the lock.
    int Count(const std::function<bool(const StreamItem &)> &accepts) const;

    // Adds the id at the end when popped out and absent, removes it when not popped out.
    void SetPoppedOut(const std::string &id, bool poppedOut);
    std::vector<std::string> PoppedOut() const;

private:
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<StreamItem>> streams;
    std::vector<std::string> poppedOut;
};
