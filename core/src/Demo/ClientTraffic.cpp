#include "Demo/ClientTraffic.h"

#include <atomic>

namespace Corvanta::Demo {
namespace {

std::atomic<bool> recording{false};

} // namespace

void SetRecordingClientTraffic(bool on)
{
    recording.store(on, std::memory_order_relaxed);
}

bool IsRecordingClientTraffic()
{
    return recording.load(std::memory_order_relaxed);
}

ClientTraffic &ClientTraffic::Instance()
{
    // Never destroyed: the core's threads may still record while the program exits.
    static auto *traffic = new ClientTraffic;
    return *traffic;
}

} // namespace Corvanta::Demo
