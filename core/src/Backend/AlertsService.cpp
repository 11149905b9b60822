#include "Corvanta/Backend/AlertsService.h"

#include "Corvanta/Logger.h"

namespace Corvanta::Backend {

void AlertsService::StartAlertsFetching()
{
    fetching = true;
    LOG(Logger::Debug, "Alerts", "Alerts fetching started");
}

void AlertsService::StopAlertsFetching()
{
    fetching = false;
    LOG(Logger::Debug, "Alerts", "Alerts fetching stopped");
}

} // namespace Corvanta::Backend
