import QtQuick
import ".."

StreamModalFrame {
    objectName: "mainDeviceSettingsModal"

    title: qsTr("Device settings")
    description: qsTr("Camera, microphone and speaker.")
}
