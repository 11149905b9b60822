import QtQuick
import QtQuick.Layouts
import gui

// What the lobby shows while the room is being entered. The bar and its glow are paced by timers only:
// they show no real progress. Hiding the screen pauses everything; showing it again continues.
Rectangle {
    id: root

    // The lobby controller: its room mode and its way back to the dashboard.
    property var controller
    readonly property bool recording: !!root.controller && root.controller.roomMode === Types.RoomMode.Recording
    readonly property int totalLoadingTime: 4000
    property color glowColor: Colors.transparent
    property string message: "Welcome! We are starting up your room."
    property int messageNumber: 1

    // The gradient's colour at a position along the bar (its stop positions), fully opaque; beyond the
    // last stop the glow keeps its colour.
    function getColorAtPosition(position) {
        const stops = barGradient.stops;
        if (stops.length === 0)
            return Colors.transparent;
        for (let i = 0; i + 1 < stops.length; ++i) {
            const from = stops[i];
            const to = stops[i + 1];
            if (position < from.position || position > to.position)
                continue;
            const t = to.position === from.position ? 0 : (position - from.position) / (to.position - from.position);
            return Qt.rgba(from.color.r + (to.color.r - from.color.r) * t,
                           from.color.g + (to.color.g - from.color.g) * t,
                           from.color.b + (to.color.b - from.color.b) * t, 1);
        }
        return root.glowColor;
    }

    // Stops are placed over the base, so the colours stay put while the bar uncovers them.
    function stopPosition(fraction) {
        return bar.width > 0 ? fraction * barBase.width / bar.width : fraction;
    }

    function step() {
        return barBase.width * loadingTimer.interval / root.totalLoadingTime;
    }

    anchors.fill: parent
    color: "black"

    states: State {
        name: "shown"
        when: root.visible

        PropertyChanges { target: loadingTimer; running: true }
        PropertyChanges { target: loadingMessageTimer; running: true }
    }

    Timer {
        id: loadingTimer

        property int rep: 0
        property bool oscillate: false
        property bool toTheRight: false

        objectName: "loadingTimer"
        interval: 50
        repeat: true
        running: false
        onTriggered: {
            if (!oscillate) {
                if (bar.width < barBase.width) {
                    rep += 1;
                    bar.width = Math.min(root.step() * rep, barBase.width);
                } else {
                    bar.width = Qt.binding(() => barBase.width);
                    oscillate = true;
                }
                root.glowColor = root.getColorAtPosition(0.95);
                return;
            }
            if (!toTheRight && rep === 0)
                toTheRight = true;
            else if (toTheRight && glowGuide.anchors.leftMargin === barBase.width)
                toTheRight = false;
            rep += toTheRight ? 1 : -1;
            const position = root.step() * rep;
            glowGuide.anchors.left = barBase.left;
            glowGuide.anchors.leftMargin = Math.min(position, barBase.width);
            root.glowColor = root.getColorAtPosition(position / barBase.width);
        }
    }

    Timer {
        id: loadingMessageTimer

        objectName: "loadingMessageTimer"
        interval: 3000
        repeat: true
        running: false
        onTriggered: {
            switch (root.messageNumber) {
            case 2:
                root.message = "Almost there! We’re getting your room ready.";
                break;
            case 3:
                root.message = "Your room will be available in a moment.";
                break;
            default:
                root.message = "Thanks for waiting, your room is loading.";
            }
            if (root.messageNumber < 3)
                root.messageNumber += 1;
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 5
        }

        CVIcon {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 48
            Layout.preferredHeight: 54
            width: 48
            height: 54
            source: IconSources.filled.corvanta_e_logo
        }

        Rectangle {
            id: barBase

            objectName: "loadingBarBase"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 50
            Layout.preferredWidth: 480
            Layout.preferredHeight: 10
            radius: 54
            color: Qt.rgba(1, 1, 1, 0.13)

            Rectangle {
                id: bar

                objectName: "loadingBar"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                width: 0
                radius: 54
                gradient: Gradient {
                    id: barGradient

                    orientation: Gradient.Horizontal

                    GradientStop { position: root.stopPosition(0); color: Qt.rgba(255 / 255, 107 / 255, 0, 0.3) }
                    GradientStop { position: root.stopPosition(0.35); color: Qt.rgba(255 / 255, 0, 214 / 255, 0.3) }
                    GradientStop { position: root.stopPosition(0.63); color: Qt.rgba(82 / 255, 0, 255 / 255, 0.3) }
                    GradientStop { position: root.stopPosition(0.95); color: Qt.rgba(0, 102 / 255, 255 / 255, 0.3) }
                }
            }

            Rectangle {
                id: glowGuide

                objectName: "loadingGlowGuide"
                width: 1
                height: 1
                color: "transparent"
                anchors.verticalCenter: bar.verticalCenter
                anchors.left: bar.right
            }

            CVIcon {
                objectName: "loadingGlow"
                size: 100
                source: IconSources.images.blur
                colorize: true
                color: root.glowColor
                colorBrightness: 0.8
                anchors.verticalCenter: glowGuide.verticalCenter
                anchors.horizontalCenter: glowGuide.left
            }
        }

        CVLabel {
            objectName: "loadingMessage"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 35
            visible: !root.recording
            text: root.message
            color: Colors.text_1
            currentFont: Fonts.heading_regular_6
            font: Fonts.heading_regular_6
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 5
        }
    }

    CVActionButton {
        objectName: "loadingBackButton"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.topMargin: 30
        anchors.leftMargin: 30
        width: 78
        height: 30
        visible: !root.recording
        font: Fonts.text_medium_2
        outlineTheme: true
        actionText: "BACK"
        onClicked: root.controller.backToDashboard()
    }
}
