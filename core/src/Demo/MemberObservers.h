#pragma once

#include <functional>
#include <map>
#include <mutex>

namespace Corvanta::Demo {

// The room's other members as tests watch them: observers of what a stream the client publishes sends
// out, called in the order they were added on the thread that sends. Removing one waits for a
// delivery in progress, so that its owner may go once Remove has returned.
template<typename... Sent>
class MemberObservers {
public:
    using Observer = std::function<void(Sent...)>;

    int Add(Observer observer)
    {
        std::lock_guard lock(mutex);
        byId[++lastId] = std::move(observer);
        return lastId;
    }

    void Remove(int id)
    {
        std::lock_guard lock(mutex);
        byId.erase(id);
    }

    void Deliver(Sent... sent)
    {
        std::lock_guard lock(mutex);
        for (const auto &[id, observer] : byId)
            observer(sent...);
    }

private:
    std::mutex mutex;
    std::map<int, Observer> byId;
    int lastId = 0;
};

} // namespace Corvanta::Demo
