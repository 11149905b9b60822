#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta {
struct DataChannelMessage;
struct RoomMessage;
} // namespace Corvanta

// Hands each received data-channel message, read once, to the handlers registered for its type, in
// the order they were registered. Registration may happen on any thread, also while messages are
// being delivered; a delivery sees the handlers registered before it began. A handler's exception is
// logged and goes no further: the next handler still gets the message, the delivering thread never
// sees it.
class RoomMessageDispatch {
public:
    using Handler = std::function<void(const Corvanta::RoomMessage &)>;

    // `name` is what the log says when the handler fails.
    void Register(const std::string &type, std::string name, Handler handler);
    // A handler of every message that reads as one, whatever its type.
    void RegisterForEveryType(std::string name, Handler handler);

    // A text that is no room message is dropped, as is, for the handlers of single types, a message
    // of a type the protocol does not name and no handler was registered for (logged at debug level);
    // the handlers of every type still get the latter.
    void Dispatch(const Corvanta::DataChannelMessage &message) const;
    void Dispatch(const Corvanta::RoomMessage &message) const;

private:
    struct Entry {
        std::optional<std::string> type;
        std::string name;
        Handler handler;
    };
    using Entries = std::vector<Entry>;

    void Add(Entry entry);

    // Replaced, never changed, so that a delivery walks its copy without the lock.
    mutable std::mutex mutex;
    std::shared_ptr<const Entries> entries = std::make_shared<const Entries>();
};
