# The room's lobby, where a participant waits before entering the live room.
corvanta_gui_files(
    SOURCES
        LobbyController.cpp LobbyController.h
        RoomLobbyEnteredEvent.h RoomLobbyLeftEvent.h
    QML
        LobbyView.qml
        Lobby.qml
        LobbyAccessDenied.qml
)
