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
    // The armed caption's width, so that the row does not shift when the caption changes.
    layoutSize: Math.max(80, Math.ceil(armedCaption.advanceWidth) + leftPadding + rightPadding)
    eventHandler.onClicked: {
        if (root.aboutToExit)
            root.exit();
        root.spin(root.buttonDown);
        root.aboutToExit = !root.aboutToExit;
        if (!disarmTimer.running)
            disarmTimer.start();
    }

    TextMetrics {
        id: armedCaption

        font: Fonts.small_medium
        text: "Click to exit"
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
