#include "RoomMessageDispatch.h"

#include <Corvanta/DataChannelMessage.h>
#include <Corvanta/Logger.h>
#include <Corvanta/RoomMessage.h>

#include <exception>

namespace {

constexpr auto RoomMessageDispatchCategory = "LiveRoom";
constexpr size_t MaxLoggedTypeLength = 64;

} // namespace

void RoomMessageDispatch::Register(const std::string &type, std::string name, Handler handler)
{
    Add({type, std::move(name), std::move(handler)});
}

void RoomMessageDispatch::RegisterForEveryType(std::string name, Handler handler)
{
    Add({std::nullopt, std::move(name), std::move(handler)});
}

void RoomMessageDispatch::Add(Entry entry)
{
    std::lock_guard lock(mutex);
    auto next = std::make_shared<Entries>(*entries);
    next->push_back(std::move(entry));
    entries = std::move(next);
}

void RoomMessageDispatch::Dispatch(const Corvanta::DataChannelMessage &message) const
{
    Corvanta::RoomMessageFault fault = Corvanta::RoomMessageFault::None;
    const auto parsed = Corvanta::ParseRoomMessage(message, &fault);
    if (!parsed) {
        LOG(Corvanta::Logger::Debug, RoomMessageDispatchCategory, "Dropped data channel message from %s: %s",
            message.senderUserId.c_str(), Corvanta::DescribeRoomMessageFault(fault));
        return;
    }
    Dispatch(*parsed);
}

void RoomMessageDispatch::Dispatch(const Corvanta::RoomMessage &message) const
{
    std::shared_ptr<const Entries> current;
    {
        std::lock_guard lock(mutex);
        current = entries;
    }
    bool typeHandled = false;
    for (const auto &entry : *current)
        typeHandled = typeHandled || entry.type == message.type;
    if (!typeHandled && !Corvanta::MessageTypes::IsKnown(message.type)) {
        // The type is the peer's text: the log keeps a bounded piece of it.
        const std::string type = message.type.substr(0, MaxLoggedTypeLength);
        LOG(Corvanta::Logger::Debug, RoomMessageDispatchCategory, "Dropped data channel message of unknown type %s",
            type.c_str());
    }
    for (const auto &entry : *current) {
        if (entry.type && *entry.type != message.type)
            continue;
        try {
            entry.handler(message);
        } catch (const std::exception &exception) {
            LOG(Corvanta::Logger::Error, RoomMessageDispatchCategory, "Data channel handler %s failed: %s",
                entry.name.c_str(), exception.what());
        } catch (...) {
            LOG(Corvanta::Logger::Error, RoomMessageDispatchCategory, "Data channel handler %s failed",
                entry.name.c_str());
        }
    }
}
