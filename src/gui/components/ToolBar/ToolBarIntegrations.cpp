/*
 * Turns the process monitor's reports into one detected flag per application type. The listener
 * joins the monitor through the event loop, Poll compares its last report with the flags and
 * signals a difference, and ShowDetection opens or closes the room's window according to the flag.
 */
#include "ToolBarIntegrations.h"

#include "room/LiveRoom.h"
#include "services/AppIntegrationsProcessMonitor.h"
#include "services/AppIntegrationsProcessMonitorListener.h"

// The room pointer is kept by reference, so the caller's own pointer must outlive this object.
ToolBarIntegrations::ToolBarIntegrations(const std::weak_ptr<LiveRoom> &room)
    : room(room), listener(std::make_shared<AppIntegrationsProcessMonitorListener>())
{
    // Registered once the event loop turns, so that a tool bar that QML drops at once never registers.
    QMetaObject::invokeMethod(
        this,
        [registered = std::shared_ptr<AppIntegrationsProcessMonitorListenerInterface>(listener)] {
            AppIntegrationsProcessMonitor::Instance().AddListener(registered);
        },
        Qt::QueuedConnection);
}

ToolBarIntegrations::~ToolBarIntegrations()
{
    AppIntegrationsProcessMonitor::Instance().RemoveListener(listener.get());
}

bool ToolBarIntegrations::IsDetected(int integrationType) const
{
    // The range check comes first, so type 2 or -1 never indexes the two-entry array.
    return (integrationType == 0 || integrationType == 1) && detected[integrationType];
}

void ToolBarIntegrations::Poll()
{
    for (int type : {0, 1}) {
        const bool now = listener->GetIntegrationState(type) != -1;
        if (detected[type] == now)
            continue;
        // Stored before the signal, so a handler that calls IsDetected sees the new state.
        detected[type] = now;
        emit DetectionChanged(type);
    }
}

void ToolBarIntegrations::ShowDetection(int integrationType) const
{
    const auto locked = room.lock();
    if (!locked)
        return;
    if (IsDetected(integrationType))
        locked->GetWindows().OpenAppIntegrationsModal(listener->GetIntegrationState(integrationType), integrationType);
    else
        locked->GetWindows().CloseAppIntegrationsModal(integrationType);
}
