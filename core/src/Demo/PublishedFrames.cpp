#include "Demo/PublishedFrames.h"

#include <map>
#include <mutex>

namespace Corvanta::Demo::PublishedFrames {
namespace {

struct Observers {
    std::mutex mutex;
    std::map<int, Observer> byId;
    int lastId = 0;
};

Observers &All()
{
    static Observers observers;
    return observers;
}

} // namespace

int Add(Observer observer)
{
    auto &observers = All();
    std::lock_guard lock(observers.mutex);
    observers.byId[++observers.lastId] = std::move(observer);
    return observers.lastId;
}

void Remove(int id)
{
    auto &observers = All();
    std::lock_guard lock(observers.mutex);
    observers.byId.erase(id);
}

void Deliver(const std::string &streamId, const std::shared_ptr<VideoFrameBuffer> &frame)
{
    auto &observers = All();
    std::lock_guard lock(observers.mutex);
    for (const auto &[id, observer] : observers.byId)
        observer(streamId, frame);
}

} // namespace Corvanta::Demo::PublishedFrames
