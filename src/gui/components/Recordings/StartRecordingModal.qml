import QtQuick
import QtQuick.Layouts
import gui

// The start-recording dialog with the whole form. The room opens and removes it; its buttons only ask
// the controller to close it, and confirming also sends the request.
StartRecordingModalController {
    id: modalController

    function open() {
        modal.open();
    }

    objectName: "modalController"
    Component.onDestruction: modal.close()

    CVModal {
        id: modal

        objectName: "startRecordingModal"
        modalContainer: modalController.parent
        title: qsTr("Start recording")
        confirmButtonText: qsTr("START RECORDING")
        confirmEnabled: modalController.startRecordingEnabled
        showCancelButton: true
        onCancel: modalController.closeModal()
        // The room removes the dialog only on a later turn of the event loop, so the request still goes.
        onConfirm: {
            modalController.closeModal();
            modalController.execute();
        }
        modalBody: StartRecordingModalContent {
            implicitWidth: 314
            Layout.topMargin: 5
            controller: modalController
        }
    }
}
