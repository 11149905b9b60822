#include "ParticipantListController.h"

#include "components/DoNotDisturb/WaitingParticipantListController.h"
#include "room/StreamsOrderingHandler.h"

ParticipantListController::ParticipantListController(QQuickItem *parent) : QQuickItem(parent) {}

ParticipantListController::~ParticipantListController() = default;

void ParticipantListController::InitializeColumns(const std::shared_ptr<StreamRoom> &value)
{
    room = value;
    if (auto *waitingList = findChild<WaitingParticipantListController *>(QStringLiteral("waitingParticipantListController")))
        waitingList->SetStreamRoom(value);
}

void ParticipantListController::SetStreamRoom(std::weak_ptr<MainWindow> value)
{
    window = std::move(value);
}

void ParticipantListController::SetStreamsOrderingHandler(const std::shared_ptr<StreamsOrderingHandler> &handler)
{
    ordering = handler;
}
