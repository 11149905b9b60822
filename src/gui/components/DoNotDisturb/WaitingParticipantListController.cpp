/*
 * Passes the waiting list and the decisions on it between QML and the room's moderation service,
 * keeping no list of its own. Each call reaches the service through ServiceOf, which locks the
 * weak room pointer anew, so without a living room the getters return zero or an empty list and
 * the actions do nothing. Changes come back through the service's list signal, which is forwarded
 * as WaitingListChanged and makes QML read the count and the people again.
 */
#include "WaitingParticipantListController.h"

#include "room/StreamRoom.h"

#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/Backend/WaitingParticipantItem.h>

namespace {

using Corvanta::Backend::ModerationService;

// Held only while one call runs: the room may end while its views still exist.
std::shared_ptr<ModerationService> ServiceOf(const std::weak_ptr<StreamRoom> &room)
{
    // The room is locked only until this function returns; the returned shared pointer then keeps
    // the service itself alive for the caller. The result is null once the room has ended, so
    // callers have to test it.
    const auto locked = room.lock();
    return locked ? locked->GetServices().GetModerationService() : nullptr;
}

void DecideForEveryone(const std::weak_ptr<StreamRoom> &room, bool admit)
{
    const auto service = ServiceOf(room);
    if (!service)
        return;
    // A decision changes the service's list while the loop runs; the loop keeps to its own copy.
    const auto waiting = service->DnDGetAccessRequestParticipants();
    for (const auto &person : waiting) {
        const std::string id = person->GetId().toStdString();
        if (admit)
            service->DnDApproveAccess(id);
        else
            service->DnDDenyAccess(id);
    }
}

} // namespace

WaitingParticipantListController::WaitingParticipantListController(QQuickItem *parent) : QQuickItem(parent) {}

WaitingParticipantListController::~WaitingParticipantListController() = default;

void WaitingParticipantListController::SetStreamRoom(const std::shared_ptr<StreamRoom> &value)
{
    room = value;
    // The service's signal is connected straight to this item's own signal, the notifier of both
    // properties. Qt drops the connection when either object is destroyed.
    if (const auto service = ServiceOf(room))
        connect(service.get(), &ModerationService::DnDAccessParticipantListChanged, this,
                &WaitingParticipantListController::WaitingListChanged);
}

int WaitingParticipantListController::GetParticipantCount() const
{
    const auto service = ServiceOf(room);
    return service ? service->DnDGetAccessParticipantListCount() : 0;
}

QList<Corvanta::Backend::WaitingParticipantItem *> WaitingParticipantListController::GetWaitingParticipants() const
{
    QList<Corvanta::Backend::WaitingParticipantItem *> people;
    if (const auto service = ServiceOf(room))
        for (const auto &person : service->DnDGetAccessRequestParticipants())
            people.append(person.get());
    return people;
}

void WaitingParticipantListController::admitAll()
{
    DecideForEveryone(room, true);
}

void WaitingParticipantListController::denyAll()
{
    DecideForEveryone(room, false);
}

void WaitingParticipantListController::admit(const QString &id)
{
    if (const auto service = ServiceOf(room))
        service->DnDApproveAccess(id.toStdString());
}

void WaitingParticipantListController::deny(const QString &id)
{
    if (const auto service = ServiceOf(room))
        service->DnDDenyAccess(id.toStdString());
}

void WaitingParticipantListController::hideNotifications()
{
    // Marks the people waiting at this moment as hidden; nobody is admitted or denied, and someone
    // who arrives later is not affected.
    if (const auto service = ServiceOf(room))
        for (const auto &person : service->DnDGetAccessRequestParticipants())
            person->SetHidden(true);
}

void WaitingParticipantListController::openParticipantList()
{
    // Only asks for the list to be opened; whoever is connected to the signal does it.
    emit OpenParticipantList();
}
