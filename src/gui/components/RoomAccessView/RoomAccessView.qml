import QtQuick
import gui

// Between a room link and the lobby: a loading screen while the room is asked for, and above it the step
// the user must take first (sign-in, second factor, error page).
RoomAccessViewController {
    id: controller

    enum ViewState {
        Initial = 0,
        Error = 1,
        MFAInput = 2,
        MFASetup = 3,
        GuestLogin = 4,
        Login = 5,
        Access = 6
    }

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Colors.background_theme_dark
    }

    CVLoadingView {
        objectName: "loadingView"
        visible: controller.accessState.isLoading
    }

    Item {
        id: containerItem

        objectName: "containerItem"
        anchors.fill: parent
    }
}
