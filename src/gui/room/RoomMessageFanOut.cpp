#include "RoomMessageFanOut.h"

#include <Corvanta/DataChannelMessage.h>
#include <Corvanta/Logger.h>
#include <Corvanta/RoomMessage.h>

#include <algorithm>
#include <exception>

namespace {

constexpr auto RoomMessageFanOutCategory = "LiveRoom";

// Runs `deliver`; what it throws is logged under `name` and goes no further.
template<typename F>
void Guarded(const std::string &name, F &&deliver)
{
    try {
        deliver();
    } catch (const std::exception &exception) {
        LOG(Corvanta::Logger::Error, RoomMessageFanOutCategory, "Data channel handler %s failed: %s", name.c_str(),
            exception.what());
    } catch (...) {
        LOG(Corvanta::Logger::Error, RoomMessageFanOutCategory, "Data channel handler %s failed", name.c_str());
    }
}

bool TakesType(const RoomMessageFanOut::Handler &handler, const std::string &type)
{
    return handler.types.empty() || std::find(handler.types.begin(), handler.types.end(), type) != handler.types.end();
}

} // namespace

RoomMessageFanOut::RoomMessageFanOut(Announce announce, std::vector<Handler> handlers)
    : announce(std::move(announce)), handlers(std::move(handlers))
{
    for (size_t at = 0; at < this->handlers.size(); ++at) {
        if (this->handlers[at].types.empty())
            anyType.push_back(at);
        for (const auto &type : this->handlers[at].types)
            byType.try_emplace(type);
    }
    for (auto &[type, taking] : byType)
        for (size_t at = 0; at < this->handlers.size(); ++at)
            if (TakesType(this->handlers[at], type))
                taking.push_back(at);
}

const std::vector<size_t> &RoomMessageFanOut::HandlersOf(const std::string &type) const
{
    const auto found = byType.find(type);
    return found == byType.end() ? anyType : found->second;
}

void RoomMessageFanOut::Deliver(const Corvanta::DataChannelMessage &message) const
{
    if (announce)
        Guarded("announcement", [&] { announce(message); });
    Corvanta::RoomMessageFault fault = Corvanta::RoomMessageFault::None;
    const auto read = Corvanta::ParseRoomMessage(message, &fault);
    if (!read) {
        // What a peer sent is not repeated: it may be large, and it is nobody's to read.
        LOG(Corvanta::Logger::Warning, RoomMessageFanOutCategory, "Dropped a data channel message from %s: %s",
            message.senderUserId.empty() ? "(no sender)" : message.senderUserId.c_str(),
            Corvanta::DescribeRoomMessageFault(fault));
        return;
    }
    for (const size_t at : HandlersOf(read->type))
        Guarded(handlers[at].name, [&] { handlers[at].receive(*read); });
}
