import QtQuick
import gui

// The notice that the session is being recorded securely; its only button closes it.
Item {
    id: root

    required property Item modalContainer

    function open() {
        recordingWarningPopup.open();
    }
    function close() {
        recordingWarningPopup.close();
    }

    objectName: "recordingWarningPopup"

    CVModal {
        id: recordingWarningPopup

        modalContainer: root.modalContainer
        modalSize: CVModal.ModalSize.Small
        title: qsTr("Secure recording started")
        description: qsTr("This session is being recorded.")
        confirmButtonText: qsTr("OK")
        showCancelButton: false
        onConfirm: recordingWarningPopup.close()
    }
}
