#pragma once

#include <QJsonObject>
#include <string>

namespace Corvanta::Mixpanel {

// An analytics event: a name and its properties. Senders build one as a temporary for the
// duration of TelemetryService::Track, which reads both during the call.
class Event {
public:
    virtual ~Event() = default;
    virtual std::string GetName() const = 0;
    virtual QJsonObject GetProperties() const = 0;
};

} // namespace Corvanta::Mixpanel
