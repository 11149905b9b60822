#pragma once

#include <Corvanta/Mixpanel/Event.h>

namespace Corvanta::Mixpanel {

// Sent once for every dashboard view that is created.
class DashboardViewedEvent : public Event {
public:
    std::string GetName() const override { return "dashboard_viewed"; }
    QJsonObject GetProperties() const override { return {}; }
};

} // namespace Corvanta::Mixpanel
