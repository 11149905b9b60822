#pragma once

#include <Corvanta/Mixpanel/Event.h>

namespace Corvanta::Mixpanel {

// Sent once per process when the graphical client starts.
class AppLaunchEvent : public Event {
public:
    std::string GetName() const override { return "app_launch"; }
    QJsonObject GetProperties() const override { return {}; }
};

} // namespace Corvanta::Mixpanel
