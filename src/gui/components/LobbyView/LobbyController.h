#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string>

class LiveRoom;
class LobbyTopBarController;
class MainDeviceSettingsController;
class ViewContext;
class RoomAccess;

Q_MOC_INCLUDE("room/RoomAccess.h")
Q_MOC_INCLUDE("components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h")

// Root of the room's lobby view: the room's name and head count, the device check and the way in. An
// open room (or a user allowed to join a locked one) is entered at once; otherwise the room's host is
// asked and the lobby waits for the answer for the local user. The room makes the view when it enters
// its lobby and removes it when the live room (or any other view) replaces it.
class LobbyController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int participantsNumber READ GetParticipantsNumber NOTIFY LobbyParticipantCountChanged)
    Q_PROPERTY(QString roomName READ GetRoomName NOTIFY RoomNameChanged)
    Q_PROPERTY(QString roomLink READ GetRoomLink NOTIFY RoomLinkChanged)
    Q_PROPERTY(RoomAccess *roomAccess READ GetRoomAccess NOTIFY RoomAccessChanged)
    Q_PROPERTY(bool roomLocked READ IsRoomLocked NOTIFY IsRoomLockedChanged)
    Q_PROPERTY(bool waitingForAccess READ IsWaitingForAccess NOTIFY IsWaitingForAccessChanged)
    // The values of Types.RoomMode.
    Q_PROPERTY(int roomMode READ GetRoomMode WRITE SetRoomMode NOTIFY RoomModeChanged)
    Q_PROPERTY(int viewState READ GetViewState WRITE SetViewState NOTIFY ViewStateChanged)
    Q_PROPERTY(bool initialized READ IsInitialized NOTIFY IsInitializedChanged)
    Q_PROPERTY(MainDeviceSettingsController *deviceSettings READ GetDeviceSettings CONSTANT)
public:
    enum ViewState { Lobby = 0, AccessDenied = 1, LoadingRoom = 2 };
    Q_ENUM(ViewState)

    LobbyController() = default;
    ~LobbyController() override;

    // The room's current device settings, which the room's host makes again for the lobby.
    using DeviceSettingsSource = std::function<std::shared_ptr<MainDeviceSettingsController>()>;

    // Null when the window, its room, its scene or the document is missing.
    static LobbyController *CreateView(const std::weak_ptr<ViewContext> &window, DeviceSettingsSource deviceSettings);
    // Binds the lobby to the main window's current room and hands the camera preview and the top bar
    // what they need; called once, right after CreateView.
    void SetStreamRoom();

    int GetParticipantsNumber() const;
    QString GetRoomName() const;
    QString GetRoomLink() const;
    RoomAccess *GetRoomAccess() const;
    // Without a room the lobby offers no direct way in.
    bool IsRoomLocked() const;
    bool IsWaitingForAccess() const { return waitingForAccess; }
    int GetRoomMode() const;
    // Reaches the room only: the room's own change notice comes back through OnRoomModeChanged.
    void SetRoomMode(int mode);
    int GetViewState() const { return viewState; }
    void SetViewState(int state);
    bool IsInitialized() const { return initialized; }
    MainDeviceSettingsController *GetDeviceSettings() const;

    Q_INVOKABLE void requestEnterRoom();
    Q_INVOKABLE void backToDashboard();

signals:
    void IsInitializedChanged();
    void ViewStateChanged();
    void RoomModeChanged();
    void RoomNameChanged();
    void RoomAccessChanged();
    void RoomLinkChanged();
    void IsRoomLockedChanged();
    void LobbyParticipantCountChanged();
    void IsWaitingForAccessChanged();

public slots:
    void OnParticipantApproved(std::string profileId);
    void OnParticipantDenied(std::string profileId);
    void OnIsRoomLockedChange();
    void OnRoomUpdated();

private slots:
    void OnRoomModeChanged();
    void OnRoomReadyChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void EnterRoom();
    void SetWaitingForAccess(bool waiting);
    void DisconnectModeration(const LiveRoom &room);
    // The room when a host's answer is for the local user's pending request (its moderation then
    // disconnected); null for any other answer. An answer that finds the room gone ends the wait.
    std::shared_ptr<LiveRoom> TakeHostAnswer(const std::string &profileId);
    std::shared_ptr<MainDeviceSettingsController> DeviceSettings() const
    {
        return deviceSettings ? deviceSettings() : nullptr;
    }

    bool initialized = false;
    std::weak_ptr<ViewContext> mainWindow;
    DeviceSettingsSource deviceSettings;
    std::weak_ptr<LiveRoom> room;
    QPointer<LobbyTopBarController> topBar;
    int viewState = Lobby;
    bool waitingForAccess = false;
};
