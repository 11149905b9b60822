#include "AppIntegrationsProcessMonitor.h"

AppIntegrationsProcessMonitor &AppIntegrationsProcessMonitor::Instance()
{
    static AppIntegrationsProcessMonitor monitor;
    return monitor;
}

void AppIntegrationsProcessMonitor::Enable()
{
    enabled = true;
}

void AppIntegrationsProcessMonitor::Disable()
{
    enabled = false;
}
