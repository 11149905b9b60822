import QtQuick
import QtQuick.Layouts
import gui

// Signing an Apple TV in to a room by the code the TV shows. The owner removes the dialog when the
// controller asks to be closed.
AppleTVAttachModalController {
    id: modalController

    function open() {
        attachModal.open();
    }

    objectName: "appleTvAttachModalController"

    Component.onDestruction: attachModal.close()

    CVModal {
        id: attachModal

        objectName: "appleTvAttachModal"
        title: qsTr("Sign in to Apple TV")
        titleIconPath: IconSources.filled.apple
        modalContainer: modalController.parent
        modalSize: CVModal.ModalSize.Small
        confirmButtonText: qsTr("SUBMIT")
        confirmEnabled: modalController.attachEnabled
        showCancelButton: true
        blockBackgroundInteraction: true
        onCancel: modalController.closeModal()
        onConfirm: modalController.attachDevice()

        modalBody: Item {
            implicitWidth: 284
            implicitHeight: 232

            ColumnLayout {
                anchors.fill: parent
                spacing: 12

                ColumnLayout {
                    Layout.topMargin: 12
                    Layout.fillWidth: true

                    Text {
                        text: qsTr("STEP 1")
                        font: Fonts.overline_medium
                        color: Colors.text_6
                    }

                    Text {
                        text: qsTr("Launch the Corvanta app on your Apple TV")
                        font: Fonts.text_regular_2
                        color: Colors.text_1
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }

                CVTitleColumnLayout {
                    title: qsTr("STEP 2")
                    Layout.fillWidth: true

                    content: Item {
                        anchors.fill: parent

                        Text {
                            text: qsTr("Enter the code displayed on your TV")
                            font: Fonts.text_regular_2
                            color: Colors.text_6
                            wrapMode: Text.Wrap
                            visible: codeTextInput.text.length === 0
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.topMargin: 6
                        }

                        TextInput {
                            id: codeTextInput

                            objectName: "codeTextInput"
                            anchors.fill: parent
                            verticalAlignment: TextInput.AlignVCenter
                            font: Fonts.heading_regular_7
                            color: Colors.text_1
                            clip: true
                            selectByMouse: true
                            focus: true
                            text: modalController.deviceCode
                            enabled: !(modalController.attachState?.isLoading ?? false)
                            onTextEdited: modalController.deviceCode = text
                            onAccepted: {
                                if (modalController.attachEnabled)
                                    modalController.attachDevice();
                            }
                        }
                    }
                }

                RowLayout {
                    spacing: 10
                    Layout.preferredHeight: 20
                    Layout.fillWidth: true

                    Text {
                        text: qsTr("Allow reconnections to this room")
                        font: Fonts.text_medium_2
                        color: Colors.text_1
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }

                    CVToggle {
                        objectName: "reusableToggle"
                        checked: modalController.deviceCodeReusable
                        // The switch flips itself on a click; the controller's value stays what it shows.
                        onClicked: {
                            modalController.deviceCodeReusable = !modalController.deviceCodeReusable;
                            checked = Qt.binding(() => modalController.deviceCodeReusable);
                        }
                    }
                }
            }
        }
    }
}
