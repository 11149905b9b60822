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
                    id: preview

                    objectName: "sourcePreview"
                    isDeckLink: true
                    Layout.preferredWidth: 280
                    Layout.preferredHeight: 280 * 9 / 16 + 40
                    Layout.alignment: Qt.AlignTop

                    Rectangle {
                        id: previewFrame

                        width: parent.width
                        height: width * 9 / 16
                        color: Colors.background_theme_light
                        radius: 5

                        VideoFrame {
                            id: capturer

                            objectName: "capturerController"
                            anchors.fill: parent
                            visible: preview.isVideoEnabled && capturer.frameAvailable

                            VideoFrameRenderer {}
                        }

                        CVLabel {
                            anchors.centerIn: parent
                            visible: !capturer.visible
                            text: settingsController.deviceIDSelected < 0 ? qsTr("No DeckLink device") : qsTr("Starting preview…")
                            color: Colors.text_6
                        }
                    }

                    Rectangle {
                        objectName: "previewAudioLevel"
                        anchors.top: previewFrame.bottom
                        anchors.topMargin: 12
                        width: parent.width
                        height: 4
                        radius: 2
                        color: Colors.background_light_20

                        Rectangle {
                            width: parent.width * Math.max(0, Math.min(1, preview.audioLevel))
                            height: parent.height
                            radius: 2
                            color: Colors.background_light_80
                        }
                    }
                }
            }
        }
    }
}
