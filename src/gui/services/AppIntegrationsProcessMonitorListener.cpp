/*
 * Stores each report whole under a mutex and looks single types up in it, so a reader never sees a
 * half-written map.
 */
#include "AppIntegrationsProcessMonitorListener.h"

void AppIntegrationsProcessMonitorListener::OnIntegrationStatesChanged(const std::map<int, int> &newStates)
{
    std::lock_guard lock(mutex);
    states = newStates;
}

int AppIntegrationsProcessMonitorListener::GetIntegrationState(int integrationType) const
{
    std::lock_guard lock(mutex);
    const auto it = states.find(integrationType);
    return it == states.end() ? -1 : it->second;
}
