import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The "Stream DeckLink" dialog: the card's settings on the left, the preview of its input on the right.
DeckLinkModalController {
    id: root

    function open() {
        streamModal.open();
    }

    objectName: "deckLinkModalController"

    Component.onDestruction: streamModal.close()

    StreamModal {
        id: streamModal

        objectName: "deckLinkStreamModal"
        title: qsTr("Stream DeckLink")
        modalContainer: root.parent
        showCancelButton: true
        controller: root
        modalBody: Item {
            implicitWidth: 795
            implicitHeight: 600

            RowLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 16

                Flickable {
                    id: flickable

                    objectName: "deckLinkSettingsFlickable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: width
                    contentHeight: settingsContent.height
                    boundsBehavior: Flickable.StopAtBounds

                    ScrollBar.vertical: CVScrollBar {
                        id: scrollBar

                        frame: flickable
                        isScrollBarNeeded: flickable.height < settingsContent.height
                    }

                    WheelHandler {
                        onWheel: (wheel) => scrollBar.scrollElements(wheel)
                    }

                    DeckLinkSettingsController {
                        id: settingsController

                        property bool hideImportExport: false

                        objectName: "deckLinkSettingsController"
                    }

                    DeckLinkSettingsContent {
                        id: settingsContent

                        width: flickable.width
                        deckLinkSettingsController: settingsController
                        hideImportExport: settingsController.hideImportExport
                    }
                }

                SourcePreview {
                    objectName: "sourcePreview"
                    isDeckLink: true
                    Layout.preferredWidth: 280
                    Layout.alignment: Qt.AlignTop
                }
            }
        }
    }
}
