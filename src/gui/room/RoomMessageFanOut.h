#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvanta {
struct DataChannelMessage;
struct RoomMessage;
} // namespace Corvanta

// Announces every received data-channel message as it came, then reads it once and hands what it read,
// on the delivering thread, to the handlers that take its type, in the handlers' order. A text that is
// no room message reaches no handler: it is logged once and dropped. An exception of the announcement
// or of a handler is logged under its name and goes no further: the next handler still gets the
// message, the delivering thread never sees it. The handlers are fixed when it is made, so deliveries on
// any thread walk them without a lock.
class RoomMessageFanOut {
public:
    using Announce = std::function<void(const Corvanta::DataChannelMessage &)>;
    using Receive = std::function<void(const Corvanta::RoomMessage &)>;
    struct Handler {
        std::string name; // what the log says when the handler fails
        // The message types it takes; none takes every message that reads.
        std::vector<std::string> types;
        Receive receive;
    };

    RoomMessageFanOut(Announce announce, std::vector<Handler> handlers);

    // A handler that its owner may or may not hold: `get` is asked for it at every message it takes,
    // and a message that finds none goes on to the next handler.
    template<typename Get, typename Held>
    static Handler IfHeld(std::string name, std::vector<std::string> types, Get get,
                          void (Held::*receive)(const Corvanta::RoomMessage &))
    {
        return {std::move(name), std::move(types),
                [get = std::move(get), receive](const Corvanta::RoomMessage &message) {
                    if (const auto held = get())
                        ((*held).*receive)(message);
                }};
    }

    void Deliver(const Corvanta::DataChannelMessage &message) const;

private:
    const std::vector<size_t> &HandlersOf(const std::string &type) const;

    const Announce announce;
    const std::vector<Handler> handlers;
    // Per type a handler named, the places of the handlers that take it, in their order; every other
    // type goes to those that take every message.
    std::unordered_map<std::string, std::vector<size_t>> byType;
    std::vector<size_t> anyType;
};
