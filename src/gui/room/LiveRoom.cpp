#include "LiveRoom.h"

#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Logger.h>

LiveRoom::LiveRoom() = default;

LiveRoom::~LiveRoom() = default;

void LiveRoom::EnterLobby(std::weak_ptr<MainWindow> window, bool atOnce,
                          std::optional<Corvanta::AudioPlaybackSettings> settings)
{
    std::lock_guard lock(stateMutex);
    mainWindow = std::move(window);
    enterAtOnce = atOnce;
    audioPlaybackSettings = settings;
    inLobby = true;
    inLiveRoom = false;
}

void LiveRoom::EnterLiveRoom(std::weak_ptr<MainWindow> window)
{
    std::lock_guard lock(stateMutex);
    mainWindow = std::move(window);
    inLobby = false;
    inLiveRoom = true;
}

void LiveRoom::UnloadLobbyView()
{
    std::lock_guard lock(stateMutex);
    inLobby = false;
}

void LiveRoom::LeaveRoom()
{
    StreamRoom::LeaveRoom();
    std::lock_guard lock(stateMutex);
    inLobby = false;
    inLiveRoom = false;
}

void LiveRoom::RoomConnectionFailed()
{
    std::weak_ptr<MainWindow> window;
    int roomKind = 0;
    {
        std::lock_guard lock(stateMutex);
        window = mainWindow;
    }
    roomKind = GetRoomKind();
    if (const auto locked = window.lock())
        locked->OnRoomConnectionFailed(roomKind);
}

void LiveRoom::UpdateBoxAccountInfo()
{
}

void LiveRoom::UpdateFrameIOAccountInfo()
{
}

bool LiveRoom::IsInLobby() const
{
    std::lock_guard lock(stateMutex);
    return inLobby;
}

bool LiveRoom::IsInLiveRoom() const
{
    std::lock_guard lock(stateMutex);
    return inLiveRoom;
}

bool LiveRoom::ShouldEnterAtOnce() const
{
    std::lock_guard lock(stateMutex);
    return enterAtOnce;
}

std::optional<Corvanta::AudioPlaybackSettings> LiveRoom::GetAudioPlaybackSettings() const
{
    std::lock_guard lock(stateMutex);
    return audioPlaybackSettings;
}

void LiveRoom::ShowMainDeviceSettingsModal()
{
    LOG(Corvanta::Logger::Debug, "LiveRoom", "Device settings are not available in this build");
}
