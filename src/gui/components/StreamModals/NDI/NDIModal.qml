import QtQuick
import gui

// The "Stream NDI" dialog: an NDI source of the local network, previewed and published into the room.
NDIModalController {
    id: root

    function open() {
        streamModal.open();
    }

    objectName: "ndiModalController"

    Component.onDestruction: streamModal.close()

    StreamModal {
        id: streamModal

        objectName: "ndiStreamModal"
        title: qsTr("Stream NDI")
        modalContainer: root.parent
        controller: root
        modalBody: NDIModalContent {
            implicitWidth: 786
            implicitHeight: 600
            controller: root
        }
    }
}
