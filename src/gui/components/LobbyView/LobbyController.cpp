#include "LobbyController.h"

#include "room/LiveRoom.h"
#include "utils/QmlScene.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/Logger.h>

LobbyController *LobbyController::CreateView(const std::weak_ptr<MainWindow> &window)
{
    return CreateSceneController<LobbyController>(
        window, QUrl(QStringLiteral("qrc:/corvanta/gui/components/LobbyView/LobbyView.qml")),
        [&](LobbyController *controller) { controller->mainWindow = window; });
}

void LobbyController::SetStreamRoom()
{
    if (const auto old = room.lock())
        disconnect(old.get(), nullptr, this, nullptr);
    const auto window = mainWindow.lock();
    room = window ? window->GetRoom() : std::weak_ptr<LiveRoom>();
    if (const auto locked = room.lock()) {
        connect(locked.get(), &StreamRoom::RoomNameChanged, this, &LobbyController::RoomNameChanged);
        connect(locked.get(), &StreamRoom::RoomLinkChanged, this, &LobbyController::RoomLinkChanged);
        connect(locked.get(), &StreamRoom::ParticipantListChanged, this, &LobbyController::ParticipantsNumberChanged);
        connect(locked.get(), &StreamRoom::InitCompleted, this, &LobbyController::InitializedChanged);
    }
    emit RoomNameChanged();
    emit RoomLinkChanged();
    emit ParticipantsNumberChanged();
    emit InitializedChanged();
}

void LobbyController::SetViewState(int state)
{
    if (state == viewState)
        return;
    viewState = state;
    emit ViewStateChanged();
}

QString LobbyController::GetRoomName() const
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetRoomName()) : QString();
}

QString LobbyController::GetRoomLink() const
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetRoomLink()) : QString();
}

int LobbyController::GetParticipantsNumber() const
{
    const auto locked = room.lock();
    return locked ? locked->GetParticipantCount() : 0;
}

bool LobbyController::IsInitialized() const
{
    const auto locked = room.lock();
    return locked && locked->IsInitialized();
}

void LobbyController::requestEnterRoom()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    if (!locked->IsRoomLocked()) {
        EnterRoom();
        return;
    }
    // A locked room needs the host's approval, which goes through the room's moderation.
    if (!locked->GetModerationService()) {
        LOG(Corvanta::Logger::Warning, "LobbyController", "Moderation service not initialized");
        return;
    }
    LOG(Corvanta::Logger::Info, "LobbyController", "The room is locked; waiting for the host");
}

void LobbyController::EnterRoom()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    SetViewState(LoadingRoom);
    locked->Connect();
}
