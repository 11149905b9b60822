import QtQuick
import gui

// Leaving takes two clicks: the first arms the button ("Click to exit"), a second within the time-out
// leaves; an armed button disarms itself when the time-out runs out.
CVToolBarButton {
    id: root

    property bool aboutToExit: false
    property alias disarmTimer: disarmTimer

    signal exit()

    function spin(clockwise) {
        spinAnimation.to = clockwise ? 360 : -360;
        spinAnimation.restart();
    }

    iconSource: IconSources.outline.exit
    buttonText: buttonDown ? "Click to exit" : "Exit"
    buttonState: buttonDown ? "" : "Outline"
    layoutSize: 80
    eventHandler.onClicked: {
        if (root.aboutToExit)
            root.exit();
        root.spin(root.buttonDown);
        root.aboutToExit = !root.aboutToExit;
        if (!disarmTimer.running)
            disarmTimer.start();
    }

    Timer {
        id: disarmTimer

        interval: 10000
        onTriggered: {
            root.buttonDown = false;
            root.spin(false);
            root.aboutToExit = false;
        }
    }

    NumberAnimation {
        id: spinAnimation

        target: root.roundButton
        property: "rotation"
        from: 0
        duration: 500
    }
}
