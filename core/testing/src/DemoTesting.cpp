/*
 * Loads demo data from a file or from JSON text, and steers the demo service's latency, its next
 * failure and the clock of the media timeouts.
 */
#include "Corvanta/Testing.h"

#include "Demo/DemoService.h"
#include "Media/MediaTimeouts.h"

namespace Corvanta::Testing {

bool LoadDemoData(const std::string &path)
{
    return Demo::DemoService::Instance().LoadFile(path);
}

void LoadDemoDataJson(const std::string &json)
{
    // Malformed text throws from the parser before Load is called, so the service keeps the data
    // it had.
    Demo::DemoService::Instance().Load(nlohmann::json::parse(json));
}

void SetLatencyMs(int latencyMs)
{
    Demo::DemoService::Instance().SetLatencyMs(latencyMs);
}

int GetLatencyMs()
{
    return Demo::DemoService::Instance().LatencyMs();
}

void AdvanceMediaClock(int ms)
{
    MediaTimeouts::AdvanceClockForTesting(std::chrono::milliseconds(ms));
}

void FailNextCall(const std::string &operation, const std::string &message, const std::string &code, int httpStatus)
{
    Demo::DemoService::Instance().FailNextCall(operation, {message, code, httpStatus});
}

} // namespace Corvanta::Testing
