#pragma once

#include "RoomOptions.h"
#include "StreamRoom.h"

#include <Corvanta/RoomConnectionParameters.h>

#include <QFuture>

#include <memory>
#include <optional>
#include <string>

class MainWindow;

// The interactive room object that the main window holds while a room view is shown. This holds what
// the main window relies on: the start operations, the lobby and live-room entry, the clean-up and the
// connection-failure notice; the room's connection and views grow here.
class LiveRoom : public StreamRoom {
    Q_OBJECT
public:
    LiveRoom();
    ~LiveRoom() override;

    void EnterLobby(std::weak_ptr<MainWindow> window, bool enterAtOnce,
                    std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings);
    void EnterLiveRoom(std::weak_ptr<MainWindow> window);
    void UnloadLobbyView();
    void LeaveRoom() override;
    // The main window's name for LeaveRoom.
    void Cleanup() { LeaveRoom(); }

    void RoomConnectionFailed() override;
    void UpdateBoxAccountInfo();
    void UpdateFrameIOAccountInfo();

    bool IsInLobby() const;
    bool IsInLiveRoom() const;
    bool ShouldEnterAtOnce() const;
    std::optional<Corvanta::AudioPlaybackSettings> GetAudioPlaybackSettings() const;

    // The device-settings dialog of the live room.
    bool IsMainDeviceSettingsOpened() const { return false; }
    void ShowMainDeviceSettingsModal();

signals:
    void MainDeviceSettingsOpenedChanged();

private:
    mutable std::mutex stateMutex;
    std::weak_ptr<MainWindow> mainWindow;
    bool inLobby = false;
    bool inLiveRoom = false;
    bool enterAtOnce = false;
    std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings;
};
