/*
 * Mirrors the alert count of the shared AlertsService into a property, reading it once at
 * construction and again on each AlertsUpdated.
 */
#include "AlertsButtonController.h"

#include <Corvanta/Backend/AlertsService.h>

AlertsButtonController::AlertsButtonController(QQuickItem *parent) : QQuickItem(parent)
{
    const auto service = Corvanta::Backend::AlertsService::Instance();
    connect(service.get(), &Corvanta::Backend::AlertsService::AlertsUpdated, this,
            [this] { SetActiveAlertCount(Corvanta::Backend::AlertsService::Instance()->GetActiveAlertsCount()); });
    activeAlertCount = service->GetActiveAlertsCount();
}

void AlertsButtonController::SetActiveAlertCount(int count)
{
    // An update that leaves the number unchanged sends no signal, so bindings are not evaluated
    // again.
    if (count == activeAlertCount)
        return;
    activeAlertCount = count;
    emit ActiveAlertCountChanged();
}
