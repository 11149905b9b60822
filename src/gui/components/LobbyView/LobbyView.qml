import QtQuick
import gui

// The room's lobby: the top bar over the lobby proper or the access-denied page, or the loading screen
// alone while the room is entered, by the controller's view state.
LobbyController {
    id: root

    // The same members and values as the controller's own ViewState.
    enum ViewState { Lobby = 0, AccessDenied = 1, LoadingRoom = 2 }

    objectName: "lobbyController"
    width: 1200
    height: 800
    anchors.fill: parent

    LobbyTopBar {
        id: topMenuBar

        y: 0
        width: root.width
        height: 48
        visible: root.viewState !== LobbyView.ViewState.LoadingRoom
    }

    Lobby {
        objectName: "lobby"
        anchors.top: topMenuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        controller: root
        visible: root.viewState === LobbyView.ViewState.Lobby
    }

    LobbyAccessDenied {
        objectName: "lobbyAccessDenied"
        controller: root
        visible: root.viewState === LobbyView.ViewState.AccessDenied
    }

    LoadingRoom {
        objectName: "loadingRoom"
        controller: root
        visible: root.viewState === LobbyView.ViewState.LoadingRoom
    }
}
