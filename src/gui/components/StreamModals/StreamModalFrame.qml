import QtQuick
import gui

// The frame of a room dialog: its title, a line of detail and a way to close it. The dialog's owner
// removes the item; closing from inside only hides it until then.
Item {
    id: root

    property alias title: modal.title
    property alias description: modal.description

    // The user closed the dialog.
    signal closeRequested()

    anchors.fill: parent
    onCloseRequested: root.visible = false

    CVModal {
        id: modal

        modalContainer: root
        modalSize: CVModal.ModalSize.Regular
        showConfirmButton: false
        cancelButtonText: qsTr("Close")
        visible: root.visible
        onCancel: root.closeRequested()
    }
}
