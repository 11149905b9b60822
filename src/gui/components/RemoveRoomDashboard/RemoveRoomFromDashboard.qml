import QtQuick
import gui

// Asks before the user gives up a room that they cannot delete. The user of the document handles
// `confirm`; cancelling closes it.
CVModal {
    id: removeRoomModal

    property var controller
    property string roomName: ""

    function getDescription(name) {
        return "Removing this room (" + name + ") from your dashboard means you will be uninvited and lose any "
               + "roles you have for this room. Are you sure you wish to continue?";
    }

    title: "Remove room from dashboard"
    description: getDescription(roomName)
    descriptionFormat: Text.PlainText
    confirmButtonText: "REMOVE ROOM"
    showCancelButton: true
    modalSize: CVModal.ModalSize.Small

    onCancel: close()
}
