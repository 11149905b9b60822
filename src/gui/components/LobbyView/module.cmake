# The room's lobby, where a participant waits before entering the live room.
corvanta_gui_files(
    SOURCES
        LobbyController.cpp LobbyController.h
        RoomLobbyEvent.h RoomLobbyEnteredEvent.h RoomLobbyLeftEvent.h
    QML
        LobbyView.qml
        Lobby.qml
        LobbyAccessDenied.qml
)

# The lobby's top bar (logo, help menu, user card) and the screen shown while the room is entered.
corvanta_gui_files(
    SOURCES
        LobbyTopBarController.cpp LobbyTopBarController.h
    QML
        LobbyTopBar.qml
        LobbyUserDropdown.qml
        LoadingRoom.qml
)
