import QtQuick
import gui

// A room admin accepts or denies an Apple TV that asks to join the room. Closing through the header
// denies it. The live room removes the dialog when the controller asks to be closed.
AppleTVRequestModalController {
    id: modalController

    function open() {
        requestModal.open();
    }

    objectName: "appleTvRequestModalController"

    Component.onDestruction: requestModal.close()

    CVModal {
        id: requestModal

        readonly property bool answering: modalController.approveState?.isLoading ?? false

        objectName: "appleTvRequestModal"
        title: qsTr("Apple TV is requesting access")
        titleIconPath: IconSources.filled.apple
        modalContainer: modalController.parent
        modalSize: CVModal.ModalSize.Small
        // The name is shown exactly as the service sent it, never as markup.
        descriptionFormat: Text.PlainText
        description: qsTr("Do you want to allow ") + modalController.deviceName
                     + qsTr(" to join and view any stream in the room?")
        showCancelButton: true
        cancelButtonText: qsTr("DENY")
        confirmButtonText: qsTr("ACCEPT")
        confirmEnabled: !answering
        cancelEnabled: !answering
        onCancel: modalController.approveRequest(false)
        onConfirm: modalController.approveRequest(true)
    }
}
