#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LiveRoom;
class MainWindow;

// Root of the room's lobby view: shows the room and lets the participant ask to enter it. The room
// makes it when it enters the lobby and removes it when the live room replaces it.
class LobbyController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int viewState READ GetViewState WRITE SetViewState NOTIFY ViewStateChanged)
    Q_PROPERTY(QString roomName READ GetRoomName NOTIFY RoomNameChanged)
    Q_PROPERTY(QString roomLink READ GetRoomLink NOTIFY RoomLinkChanged)
    Q_PROPERTY(int participantsNumber READ GetParticipantsNumber NOTIFY ParticipantsNumberChanged)
    Q_PROPERTY(bool initialized READ IsInitialized NOTIFY InitializedChanged)
public:
    enum ViewState { Lobby = 0, AccessDenied = 1, LoadingRoom = 2 };
    Q_ENUM(ViewState)

    LobbyController() = default;

    // Null when the window, its scene or the document is missing.
    static LobbyController *CreateView(const std::weak_ptr<MainWindow> &window);
    // Binds the lobby to the main window's current room.
    void SetStreamRoom();

    int GetViewState() const { return viewState; }
    void SetViewState(int state);
    QString GetRoomName() const;
    QString GetRoomLink() const;
    int GetParticipantsNumber() const;
    bool IsInitialized() const;

    Q_INVOKABLE void requestEnterRoom();

signals:
    void ViewStateChanged();
    void RoomNameChanged();
    void RoomLinkChanged();
    void ParticipantsNumberChanged();
    void InitializedChanged();

private:
    void EnterRoom();

    std::weak_ptr<MainWindow> mainWindow;
    std::weak_ptr<LiveRoom> room;
    int viewState = Lobby;
};
