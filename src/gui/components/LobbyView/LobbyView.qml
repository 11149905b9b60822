import QtQuick
import gui

// The room's lobby: the lobby proper, the access-denied page or the loading screen, by the
// controller's view state.
LobbyController {
    id: root

    // The same members and values as the controller's own ViewState.
    enum ViewState { Lobby = 0, AccessDenied = 1, LoadingRoom = 2 }

    objectName: "lobbyController"
    width: 1200
    height: 800
    anchors.fill: parent

    Lobby {
        id: lobby

        objectName: "lobby"
        anchors.fill: parent
        anchors.topMargin: 48
        controller: root
        visible: root.viewState === LobbyView.ViewState.Lobby
    }

    LobbyAccessDenied {
        objectName: "lobbyAccessDenied"
        controller: root
        visible: root.viewState === LobbyView.ViewState.AccessDenied
    }
}
