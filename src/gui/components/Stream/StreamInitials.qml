import QtQuick
import gui

// What every view of a stream shows while the stream's video display is off: the participant's
// initials in a grey circle, on a dark ground that covers whatever picture was drawn there last.
Item {
    id: root

    // The tile of the stream stood in for; nothing shows without one.
    property var streamController: null
    // A view that paints the ground itself (the tile, under its border) leaves it out.
    property bool groundVisible: true
    readonly property bool shown: streamController !== null && streamController !== undefined
                                  && !streamController.videoDisplayEnabled

    anchors.fill: parent
    visible: shown

    Rectangle {
        anchors.fill: parent
        visible: root.groundVisible
        color: "#313131"
    }

    Rectangle {
        anchors.centerIn: parent
        width: 80
        height: 80
        radius: 45
        color: "#313131"
        border.width: 4
        border.color: Qt.rgba(0.39, 0.39, 0.39, 0.5)

        CVLabel {
            objectName: "initialsText"
            anchors.centerIn: parent
            width: parent.width - 2 * parent.border.width
            text: root.shown ? root.streamController.userNameInitials : ""
            font.pixelSize: 25
            color: "#C4C4C4"
        }
    }
}
