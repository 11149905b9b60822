import QtQuick
import gui

StreamModalFrame {
    id: root
    objectName: "roomAccessPopup"

    property string roomHash
    property string roomId
    property bool isRoomPublic

    title: qsTr("Room access")
    description: root.isRoomPublic ? qsTr("Anyone with the link can ask to join.") : qsTr("Only invited people can join.")
    onCloseRequested: controller.RoomAccessPopupDeleted()

    RoomAccessSettingsController {
        id: controller
        objectName: "roomAccessController"
    }
}
