import QtQuick
import gui

// Tells the user that the room has left their dashboard. Closing only hides the notice.
Item {
    id: root

    function open() {
        removeRoomSuccessModalItem.open();
    }

    function close() {
        removeRoomSuccessModalItem.close();
    }

    anchors.fill: parent

    CVModal {
        id: removeRoomSuccessModalItem

        objectName: "removeRoomSuccessModal"
        title: "Remove room from dashboard"
        description: "You have removed yourself from the room. You will need to be re-invited to regain access to the room."
        confirmButtonText: "OK"
        showCancelButton: false
        modalSize: CVModal.ModalSize.Small

        onConfirm: close()
        onCancel: close()
    }
}
