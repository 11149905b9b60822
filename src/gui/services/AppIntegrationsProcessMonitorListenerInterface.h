#pragma once

#include <map>

// What the app-integrations process monitor tells: which integrated applications run, as a map from
// integration type to state (an absent type is not running). Called on the monitor's own thread.
class AppIntegrationsProcessMonitorListenerInterface {
public:
    virtual ~AppIntegrationsProcessMonitorListenerInterface() = default;
    virtual void OnIntegrationStatesChanged(const std::map<int, int> &states) = 0;
};
