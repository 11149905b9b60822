/*
 * Keeps the stream items and the popped-out ids under one mutex, which the methods take
 * themselves; Count takes it through List. Look-ups hand out shared pointers, so an item found by
 * one thread outlives its removal by another. The mutex is not recursive, so no method may call
 * another while it holds the lock.
 */
#include "RoomStreamRegistry.h"

#include "StreamItem.h"

#include <algorithm>

bool RoomStreamRegistry::Add(const std::string &key, const std::shared_ptr<StreamItem> &stream)
{
    std::lock_guard lock(mutex);
    return streams.emplace(key, stream).second;
}

std::shared_ptr<StreamItem> RoomStreamRegistry::Remove(const std::string &id)
{
    std::lock_guard lock(mutex);
    const auto it = streams.find(id);
    if (it == streams.end())
        return nullptr;
    // Moved out of the map before the erase, so the item is handed to the caller alive and is not
    // destroyed under the lock.
    auto removed = std::move(it->second);
    removed->StopAnnouncingFrames();
    streams.erase(it);
    std::erase(poppedOut, id);
    return removed;
}

void RoomStreamRegistry::Clear()
{
    std::lock_guard lock(mutex);
    for (const auto &[id, stream] : streams)
        stream->StopAnnouncingFrames();
    streams.clear();
}

bool RoomStreamRegistry::Contains(const std::string &id) const
{
    std::lock_guard lock(mutex);
    return streams.count(id) > 0;
}

std::shared_ptr<StreamItem> RoomStreamRegistry::Find(const std::string &id) const
{
    std::lock_guard lock(mutex);
    const auto it = streams.find(id);
    return it == streams.end() ? nullptr : it->second;
}

std::shared_ptr<StreamItem> RoomStreamRegistry::FindFirst(const std::function<bool(const StreamItem &)> &accepts) const
{
    // A test that calls back into the registry would deadlock here, and a slow one holds up every
    // other caller.
    std::lock_guard lock(mutex);
    for (const auto &[id, stream] : streams)
        if (accepts(*stream))
            return stream;
    return nullptr;
}

std::vector<std::shared_ptr<StreamItem>> RoomStreamRegistry::List() const
{
    std::vector<std::shared_ptr<StreamItem>> result;
    std::lock_guard lock(mutex);
    result.reserve(streams.size());
    for (const auto &[id, stream] : streams)
        result.push_back(stream);
    return result;
}

std::vector<std::shared_ptr<StreamItem>> RoomStreamRegistry::List(Corvanta::StreamDirection direction) const
{
    std::vector<std::shared_ptr<StreamItem>> result;
    std::lock_guard lock(mutex);
    for (const auto &[id, stream] : streams)
        if (stream->GetStreamDirection() == direction)
            result.push_back(stream);
    return result;
}

int RoomStreamRegistry::Count(const std::function<bool(const StreamItem &)> &accepts) const
{
    // Counted outside the lock, on a copy.
    const auto all = List();
    // The test is free to use the registry here, but the number may be out of date by the time it
    // returns.
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto &stream) { return accepts(*stream); }));
}

void RoomStreamRegistry::SetPoppedOut(const std::string &id, bool popped)
{
    std::lock_guard lock(mutex);
    // With a, b listed, popping out a again leaves a, b; putting a back and popping it out once
    // more gives b, a.
    const auto at = std::find(poppedOut.begin(), poppedOut.end(), id);
    if (popped) {
        if (at == poppedOut.end())
            poppedOut.push_back(id);
    } else if (at != poppedOut.end()) {
        poppedOut.erase(at);
    }
}

std::vector<std::string> RoomStreamRegistry::PoppedOut() const
{
    std::lock_guard lock(mutex);
    return poppedOut;
}
