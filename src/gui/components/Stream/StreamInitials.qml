import QtQuick
import gui

// What every view of a stream shows while the stream's video display is off: the participant's
// initials in a grey circle, on a dark ground that covers whatever picture was drawn there last.
Rectangle {
    id: root

    // The tile of the stream stood in for; nothing shows without one.
    property var streamController: null
    readonly property bool shown: streamController !== null && streamController !== undefined
                                  && !streamController.videoDisplayEnabled

    anchors.fill: parent
    color: "#313131"
    visible: shown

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
