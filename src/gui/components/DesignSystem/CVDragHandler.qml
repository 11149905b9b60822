import QtQuick
import QtQuick.Controls

// Makes a panel draggable by its empty parts and keeps presses on those parts from reaching what lies
// beneath it. Controls on the panel lie above it and take their presses first.
Item {
    id: handle

    property var target: parent

    anchors.fill: parent

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }

    DragHandler {
        target: handle.target
    }
}
