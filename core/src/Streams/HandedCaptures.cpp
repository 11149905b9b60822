#include "Streams/HandedCaptures.h"

#include "Corvanta/StreamCapture.h"

namespace Corvanta {

std::shared_ptr<StreamCapture> HandedCaptures::For(const std::string &streamId, int captureKind, bool shown)
{
    std::lock_guard lock(mutex);
    std::erase_if(handed, [](const auto &entry) { return entry.second.expired(); });
    if (shown)
        if (const auto it = handed.find(streamId); it != handed.end())
            if (auto capture = it->second.lock())
                return capture;
    auto capture = std::make_shared<StreamCapture>(captureKind);
    handed[streamId] = capture;
    return capture;
}

} // namespace Corvanta
