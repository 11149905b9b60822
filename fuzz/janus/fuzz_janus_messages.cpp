// Feeds arbitrary text to the reader of the server's messages, as a broken or hostile server would
// send it: it may not crash, and what it accepts keeps the shapes the engine relies on.
#include "Janus/JanusMessages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace Corvanta::Janus;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto message = ParseMessage(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!message)
        return 0;
    if (const auto *event = std::get_if<PluginEvent>(&message->body)) {
        RoomEventName(event->room);
        if (event->jsep)
            Check(event->jsep->sdp.rfind("v=0", 0) == 0);
        if (const auto *joined = std::get_if<RoomJoined>(&event->room))
            Check(joined->id != 0);
    } else if (const auto *trickle = std::get_if<Trickle>(&message->body)) {
        Check(trickle->candidate.completed || !trickle->candidate.candidate.empty());
    }
    return 0;
}
