import QtQuick
import gui

// Asks before a participant is removed from the room.
CVModal {
    id: root

    property var streamMenuController: null

    modalContainer: parent
    persistPopup: true
    title: qsTr("Remove from room")
    description: streamMenuController ? qsTr("Remove ") + streamMenuController.name
                                        + qsTr(" from the room? The user will be kicked out immediately.") : ""
    confirmButtonText: qsTr("OK")
    showCancelButton: true
    modalSize: CVModal.ModalSize.Small

    onConfirm: {
        close();
        if (streamMenuController)
            streamMenuController.removeFromRoom();
    }
    onCancel: close()
}
