#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvanta {
struct DataChannelMessage;
} // namespace Corvanta

// Hands every received data-channel message, as it came, to each of its handlers in their order, on
// the delivering thread. It neither reads the message nor chooses among the handlers: each one decides
// whether the message is its own. A handler's exception is logged under the handler's name and goes no
// further: the next handler still gets the message, the delivering thread never sees it. The handlers
// are fixed when it is made, so deliveries on any thread walk them without a lock.
class RoomMessageFanOut {
public:
    using Receive = std::function<void(const Corvanta::DataChannelMessage &)>;
    struct Handler {
        std::string name; // what the log says when the handler fails
        Receive receive;
    };

    explicit RoomMessageFanOut(std::vector<Handler> handlers);

    // A handler that its owner may or may not hold: `get` is asked for it at every message, and a
    // message that finds none goes on to the next handler.
    template<typename Get, typename Held>
    static Handler IfHeld(std::string name, Get get, void (Held::*receive)(const Corvanta::DataChannelMessage &))
    {
        return {std::move(name), [get = std::move(get), receive](const Corvanta::DataChannelMessage &message) {
                    if (const auto held = get())
                        ((*held).*receive)(message);
                }};
    }

    void Deliver(const Corvanta::DataChannelMessage &message) const;

private:
    const std::vector<Handler> handlers;
};
