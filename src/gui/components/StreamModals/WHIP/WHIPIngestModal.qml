import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The WHIP ingest dialog: three steps that hand an outside encoder the room's endpoint and bearer token.
// The live room removes it; its own close button only hides the pop-up.
WHIPIngestModalController {
    id: modalController

    property string modalTitle: qsTr("Stream with WHIP (OBS)")

    component LabeledCopyBox: ColumnLayout {
        id: copyBox

        property var title: ""
        property var copyText: ""
        property bool showCopyButton: true
        property url iconSource: IconSources.outline.copy

        Text {
            text: copyBox.title
            textFormat: Text.PlainText
            font: Fonts.overline_medium
            color: Colors.text_6
            Layout.fillWidth: true
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            color: "transparent"
            border.width: 1
            border.color: Colors.background_light_20
            radius: 3

            RowLayout {
                anchors.fill: parent
                spacing: 0

                Text {
                    objectName: "copyBoxValue"
                    text: copyBox.copyText
                    textFormat: Text.PlainText
                    font: Fonts.text_regular_2
                    color: Colors.text_1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    Layout.leftMargin: 9
                    Layout.fillWidth: true
                    // A long value is cut off in the box; it never widens the dialog.
                    Layout.preferredWidth: 0
                }

                // Only the way to the clipboard: the whole value is copied, not the elided text shown.
                TextEdit {
                    id: clipboardHelper

                    visible: false
                    textFormat: TextEdit.PlainText
                }

                CVButton {
                    objectName: "copyButton"
                    visible: copyBox.showCopyButton
                    iconSource: copyBox.iconSource
                    iconWidth: 16
                    iconHeight: 16
                    colorNormal: Colors.text_1
                    Layout.rightMargin: 3
                    onClicked: {
                        clipboardHelper.text = copyBox.copyText;
                        clipboardHelper.selectAll();
                        clipboardHelper.copy();
                        modalController.showCopyToast();
                    }
                }
            }
        }
    }

    function openWHIPIngestModal() {
        whipIngestModal.open();
    }

    // Takes precedence over the controller's own closeModal for calls from this document: the pop-up
    // only hides, and the live room removes the dialog when it opens another or is left.
    function closeModal() {
        whipIngestModal.close();
    }

    objectName: "whipIngestModalController"

    Component.onDestruction: closeModal()

    CVModal {
        id: whipIngestModal

        objectName: "whipIngestModal"
        title: modalController.modalTitle
        modalContainer: modalController.parent
        confirmButtonText: qsTr("RESET TOKEN")
        confirmEnabled: true
        blockBackgroundInteraction: true
        onCloseButtonClicked: modalController.closeModal()
        onConfirm: modalController.refreshKey()

        modalBody: Item {
            implicitWidth: 290
            implicitHeight: 232

            ColumnLayout {
                anchors.fill: parent
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 12

                    Text {
                        text: qsTr("STEP 1")
                        font: Fonts.overline_medium
                        color: Colors.text_6
                        Layout.fillWidth: true
                    }

                    Text {
                        text: qsTr("Launch OBS")
                        font: Fonts.text_regular_2
                        color: Colors.text_1
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                        Layout.preferredWidth: 290
                    }
                }

                LabeledCopyBox {
                    objectName: "serverURLBox"
                    title: qsTr("STEP 2: COPY SERVER URL INTO YOUR APP")
                    copyText: modalController.serverURL
                    iconSource: IconSources.outline.link
                    Layout.fillWidth: true
                }

                LabeledCopyBox {
                    objectName: "streamKeyBox"
                    title: qsTr("STEP 3: COPY BEARER TOKEN INTO YOUR APP")
                    copyText: modalController.streamKey
                    iconSource: IconSources.outline.copy
                    Layout.fillWidth: true
                }

                RowLayout {
                    spacing: 0
                    Layout.alignment: Qt.AlignLeft

                    Text {
                        text: qsTr("For more information, visit our ")
                        font: Fonts.text_medium_3
                        color: Colors.text_8
                        Layout.alignment: Qt.AlignVCenter
                    }

                    Text {
                        objectName: "helpArticleLink"
                        text: qsTr("help article ↗")
                        font: Fonts.text_medium_3
                        color: Colors.text_1
                        Layout.alignment: Qt.AlignVCenter

                        MouseArea {
                            objectName: "helpArticleArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: Qt.openUrlExternally(modalController.helpArticleLink)
                        }
                    }
                }
            }
        }
    }
}
