import QtQuick
import gui

// The title row over a shown stream: its name, and room for the stream's own controls.
Item {
    id: root

    property var streamController: null
    property bool showStreamControls: false

    height: 32

    CVLabel {
        anchors.verticalCenter: parent.verticalCenter
        text: root.streamController ? root.streamController.streamName : ""
        color: Colors.text_1
    }
}
