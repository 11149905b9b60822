#include "Streams/HandedCaptures.h"

#include "Corvanta/StreamCapture.h"

namespace Corvanta {

HandedCaptures::Handed HandedCaptures::For(const std::string &streamId, int captureKind, bool shown)
{
    std::lock_guard lock(mutex);
    std::erase_if(handed, [](const auto &entry) { return entry.second.expired(); });
    const bool told = ended.erase(streamId) > 0;
    if (shown)
        if (const auto it = handed.find(streamId); it != handed.end())
            if (auto capture = it->second.lock())
                return {std::move(capture), told};
    auto capture = std::make_shared<StreamCapture>(captureKind);
    handed[streamId] = capture;
    return {std::move(capture), true};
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
    ended.insert(streamId);
    return true;
}

} // namespace Corvanta
