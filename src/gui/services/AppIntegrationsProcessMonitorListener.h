#pragma once

#include "AppIntegrationsProcessMonitorListenerInterface.h"

#include <map>
#include <mutex>

// Keeps the monitor's last report for readers on another thread.
class AppIntegrationsProcessMonitorListener : public AppIntegrationsProcessMonitorListenerInterface {
public:
    void OnIntegrationStatesChanged(const std::map<int, int> &states) override;
    // -1 while that type is not detected.
    int GetIntegrationState(int integrationType) const;

private:
    mutable std::mutex mutex;
    std::map<int, int> states;
};
