#include "RoomMediaFeeds.h"

#include "modules/Renderer/Frames/MediaFeed.h"

std::shared_ptr<MediaFeed> RoomMediaFeeds::FeedFor(const std::string &id)
{
    std::lock_guard lock(mutex);
    auto &feed = feeds[id];
    if (!feed)
        feed = std::make_shared<MediaFeed>();
    return feed;
}

void RoomMediaFeeds::Register(const std::string &id, const std::shared_ptr<MediaFeed> &feed)
{
    std::lock_guard lock(mutex);
    feeds[id] = feed;
}

void RoomMediaFeeds::Release(const std::string &id)
{
    std::shared_ptr<MediaFeed> released;
    {
        std::lock_guard lock(mutex);
        const auto it = feeds.find(id);
        if (it == feeds.end())
            return;
        released = std::move(it->second);
        feeds.erase(it);
    }
    released->Stop();
}

void RoomMediaFeeds::Clear()
{
    std::unordered_map<std::string, std::shared_ptr<MediaFeed>> released;
    {
        std::lock_guard lock(mutex);
        released.swap(feeds);
    }
    for (const auto &[id, feed] : released)
        feed->Stop();
}
