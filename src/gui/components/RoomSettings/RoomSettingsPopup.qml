import QtQuick
import gui

StreamModalFrame {
    id: root
    objectName: "roomSettingsPopup"

    property string roomId
    property string roomName
    property bool isRoomPublic

    title: qsTr("Room settings")
    description: qsTr("Name, access and features of this room.")
    onCloseRequested: controller.RoomSettingsPopupDeleted()

    RoomSettingsController {
        id: controller
        objectName: "roomSettingsController"
    }
}
