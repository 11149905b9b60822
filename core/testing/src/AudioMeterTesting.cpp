/*
 * Switches audio metering and hands the meter hub made-up levels from a short-lived thread, which
 * is joined before the call returns.
 */
#include "Corvanta/Testing.h"

#include "Streams/AudioMeterHub.h"

#include <thread>

namespace Corvanta::Testing {

void SetAudioMetering(bool on)
{
    AudioMeterHub::Instance().SetMetering(on);
}

void DeliverAudioLevels(const std::string &streamId, const std::vector<double> &levels, double floor, double top)
{
    std::thread core([&] { AudioMeterHub::Instance().Deliver(streamId, levels, floor, top); });
    core.join();
}

} // namespace Corvanta::Testing
