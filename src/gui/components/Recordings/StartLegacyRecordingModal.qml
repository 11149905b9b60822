import QtQuick
import QtQuick.Layouts
import gui

// The start-recording dialog of rooms with the earlier recorder, which takes the name alone.
StartRecordingModalController {
    id: modalController

    // A titled field with a character counter at its right end.
    component TitleBox: ColumnLayout {
        id: titleBox

        property Component content: null
        property string title: ""
        property alias characterCountText: characterCount.text

        Text {
            text: titleBox.title
            font: Fonts.overline_medium
            color: Colors.text_6
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            Layout.fillWidth: true
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            border.color: Colors.background_light_20
            border.width: 1
            color: "transparent"
            radius: 3

            Loader {
                anchors.fill: parent
                anchors.leftMargin: 9
                anchors.rightMargin: 9
                asynchronous: false
                sourceComponent: titleBox.content
            }
            Text {
                id: characterCount

                objectName: "characterCount"
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                font: Fonts.text_regular_3
                color: Colors.background_light_20
            }
        }
    }

    function open() {
        modal.open();
    }

    objectName: "modalController"
    Component.onDestruction: modal.close()

    CVModal {
        id: modal

        objectName: "startLegacyRecordingModal"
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
        // A layout takes its implicit size from its rows, so the body's fixed size lies around it.
        modalBody: Item {
            implicitWidth: 520
            implicitHeight: 280

            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                spacing: 12

                TitleBox {
                    id: nameBox

                    title: qsTr("RECORDING NAME")
                    Layout.fillWidth: true
                    content: TextInput {
                        id: recordingNameInput

                        // Follows the controller's name; a name over the limit is cut, and the cut one written back.
                        function showName() {
                            if (text !== modalController.recordingName)
                                text = modalController.recordingName;
                        }

                        objectName: "recordingNameInput"
                        verticalAlignment: TextInput.AlignVCenter
                        clip: true
                        font: Fonts.text_regular_2
                        color: Colors.text_1
                        maximumLength: 60
                        Component.onCompleted: showName()
                        onTextChanged: {
                            modalController.recordingName = text;
                            nameBox.characterCountText = text.length + "/60";
                        }

                        Connections {
                            target: modalController
                            function onRecordingNameChanged() { recordingNameInput.showName(); }
                        }
                    }
                }
                Text {
                    objectName: "legacyRecordingNotice"
                    text: qsTr("Heads up! We are actively upgrading the Recording feature. During this time you may \nexperience unreliable performance. Please contact Support with any questions.")
                    color: Colors.text_1
                    font: Fonts.small_medium
                    topPadding: 8
                    leftPadding: 5
                }
            }
        }
    }
}
