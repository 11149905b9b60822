import QtQuick
import gui

StreamModalFrame {
    objectName: "tidelineStreamSettingsModal"

    title: qsTr("Broadcast stream key")
    description: qsTr("Create a stream key for your broadcast software.")
}
