#include "RoomMessageFanOut.h"

#include <Corvanta/Logger.h>

#include <exception>

namespace {

constexpr auto RoomMessageFanOutCategory = "LiveRoom";

} // namespace

RoomMessageFanOut::RoomMessageFanOut(std::vector<Handler> handlers) : handlers(std::move(handlers)) {}

void RoomMessageFanOut::Deliver(const Corvanta::DataChannelMessage &message) const
{
    for (const auto &handler : handlers) {
        try {
            handler.receive(message);
        } catch (const std::exception &exception) {
            LOG(Corvanta::Logger::Error, RoomMessageFanOutCategory, "Data channel handler %s failed: %s",
                handler.name.c_str(), exception.what());
        } catch (...) {
            LOG(Corvanta::Logger::Error, RoomMessageFanOutCategory, "Data channel handler %s failed",
                handler.name.c_str());
        }
    }
}
