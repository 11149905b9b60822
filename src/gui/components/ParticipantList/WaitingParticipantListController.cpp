/*
 * Holds the room it is given through a weak pointer, so this item does not keep it alive.
 */
#include "WaitingParticipantListController.h"

WaitingParticipantListController::WaitingParticipantListController(QQuickItem *parent) : QQuickItem(parent) {}

WaitingParticipantListController::~WaitingParticipantListController() = default;

void WaitingParticipantListController::SetStreamRoom(const std::shared_ptr<StreamRoom> &value)
{
    room = value;
}
