import QtQuick
import gui

// The "Output to DeckLink" dialog of one room stream.
DeckLinkOutputModalController {
    id: root

    function open() {
        streamModal.open();
    }

    objectName: "deckLinkOutputModalController"

    Component.onDestruction: streamModal.close()

    StreamModal {
        id: streamModal

        objectName: "deckLinkOutputStreamModal"
        title: qsTr("Output to DeckLink")
        modalContainer: root.parent
        controller: root
        showCustomLeftButton: false
        // The form does not scroll itself: where the room view is too low, the frame scrolls it whole.
        bodyScrolls: false
        modalBody: DeckLinkOutputSettingsController {
            id: settingsController

            objectName: "deckLinkOutputSettingsController"
            implicitWidth: 605
            implicitHeight: 450

            DeckLinkOutputSettingsContent {
                anchors.fill: parent
                deckLinkSettingsController: settingsController
            }
        }
    }
}
