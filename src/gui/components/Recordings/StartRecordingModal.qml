import QtQuick
import "../StreamModals"

StreamModalFrame {
    objectName: "startRecordingModal"
    title: qsTr("Start recording")
    description: qsTr("Record this room's streams.")
}
