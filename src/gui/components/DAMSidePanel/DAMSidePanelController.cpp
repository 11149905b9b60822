#include "DAMSidePanelController.h"

#include "assetlibrary/DAMIntegrationService.h"

DAMSidePanelController::DAMSidePanelController(QQuickItem *parent) : QQuickItem(parent) {}

DAMSidePanelController::~DAMSidePanelController() = default;

void DAMSidePanelController::SetStreamRoom(std::weak_ptr<StreamRoom> value)
{
    room = std::move(value);
}

void DAMSidePanelController::setCurrentIntegrationService(const QString &integrationType)
{
    if (integrationType == currentIntegrationType)
        return;
    currentIntegrationType = integrationType;
    emit currentIntegrationTypeChanged();
}

void DAMSidePanelController::SetIntegrationService(const std::shared_ptr<Corvanta::DAMIntegrationService> &service,
                                                   int index)
{
    std::shared_ptr<Corvanta::DAMIntegrationService> *slot = index == 0 ? &boxService
                                                           : index == 1 ? &frameIOService
                                                                        : nullptr;
    if (!slot) {
        // An unknown index only lets go of what the caller handed in.
        return;
    }
    if (*slot)
        disconnect(slot->get(), nullptr, this, nullptr);
    *slot = service;
    if (service)
        connect(service.get(), &Corvanta::DAMIntegrationService::AccountStateChanged, this,
                &DAMSidePanelController::AccountStateChanged);
}

std::shared_ptr<Corvanta::DAMIntegrationService> DAMSidePanelController::GetIntegrationService(int index) const
{
    return index == 0 ? boxService : index == 1 ? frameIOService : nullptr;
}
