import QtQuick
import gui

// The broadcast software's stream keys for the current room. Only the close button ends the dialog;
// the left action first reveals the key, then renews it.
TidelineModalController {
    id: root

    function open() {
        modal.open();
    }

    objectName: "tidelineModalController"

    Component.onDestruction: modal.close()

    CVModal {
        id: modal

        readonly property bool isStreamKeyHidden: !modal.bodyItem || modal.bodyItem.isStreamKeyHidden

        objectName: "tidelineModal"
        modalContainer: root.parent
        title: qsTr("Tideline Stream Keys")
        showCustomLeftButton: true
        showCancelButton: false
        showConfirmButton: false
        leftActionButtonText: modal.isStreamKeyHidden ? qsTr("Show stream key") : qsTr("Refresh stream key")

        onCancel: root.closeModal()
        onLeftAction: {
            if (!modal.bodyItem)
                return;
            if (modal.bodyItem.isStreamKeyHidden)
                modal.bodyItem.isStreamKeyHidden = false;
            else
                root.createStreamKey();
        }

        modalBody: TidelineModalContent {
            controller: root
            implicitWidth: 520
            implicitHeight: 450
        }
    }
}
