#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {

namespace Mixpanel {
class Event;
}

// Analytics. Events are appended as JSON lines ({"event", "properties", "time", "appType"}) to
// <app data>/telemetry/events.jsonl; nothing leaves the machine. "disableTelemetry" switches it off.
class TelemetryService {
public:
    static std::shared_ptr<TelemetryService> Instance();

    void Init();
    void Track(const Mixpanel::Event &event);
    void Close();
    // Room properties added to every event while set (empty strings clear them).
    void SetRoomInfo(const std::string &roomId, const std::string &roomName);

    std::string GetEventsFilePath() const;

private:
    TelemetryService() = default;

    std::mutex mutex;
    bool initialised = false;
    std::string roomId;
    std::string roomName;
};

} // namespace Corvanta
