import QtQuick
import gui

StreamModalFrame {
    objectName: "startRecordingModal"
    title: qsTr("Start recording")
    description: qsTr("Record this room's streams.")
}
