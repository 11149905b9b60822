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

uint64_t HandedCaptures::Stopping(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    const auto [it, added] = ending.try_emplace(streamId, lastTicket + 1);
    if (added)
        ++lastTicket;
    return it->second;
}

bool HandedCaptures::Resumes(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    return ending.erase(streamId) > 0;
}

bool HandedCaptures::Ends(const std::string &streamId, uint64_t ticket)
{
    std::lock_guard lock(mutex);
    const auto it = ending.find(streamId);
    if (it == ending.end() || it->second != ticket)
        return false;
    ending.erase(it);
    return true;
}

} // namespace Corvanta
