import QtQuick
import gui

StreamModalFrame {
    objectName: "legacyStartRecordingModal"
    title: qsTr("Start recording")
    description: qsTr("Record this room with the recording agent.")
}
