import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The device check of the lobby (its large layout): the camera preview beside the camera, microphone
// and speaker choices, the stream-only switch and the room's link. A viewer of a view-only room sends
// nothing, so only the link is left for them.
Item {
    id: root

    // The MainDeviceSettingsController, and the view that owns the room's mode and link.
    property var handler: null
    property var controller: null

    readonly property bool viewOnly: root.controller !== null
                                     && root.controller.roomMode === Types.RoomMode.ViewOnly

    implicitWidth: 880
    implicitHeight: root.viewOnly ? 50 : 280

    RowLayout {
        anchors.fill: parent
        spacing: 32

        Rectangle {
            id: previewFrame

            objectName: "cameraPreviewFrame"
            visible: !root.viewOnly
            Layout.fillHeight: true
            Layout.preferredWidth: height * 16 / 9
            color: Colors.background_theme_light
            radius: 5

            VideoFrame {
                id: capturer

                objectName: "capturerController"
                anchors.fill: parent
                visible: root.handler !== null && root.handler.cameraPreviewRunning && capturer.frameAvailable

                VideoFrameRenderer {}
            }

            // Never an empty dark box: says why there is no picture.
            CVLabel {
                objectName: "cameraStateLabel"
                anchors.centerIn: parent
                width: parent.width - 20
                visible: !capturer.visible
                text: {
                    if (!root.handler || root.handler.cameras.length === 0)
                        return qsTr("No camera found");
                    if (!root.handler.cameraPreviewRunning)
                        return qsTr("Camera preview unavailable");
                    return qsTr("Starting camera…");
                }
                color: Colors.text_6
                currentFont: Fonts.heading_regular_6
                font: Fonts.heading_regular_6
                wrapMode: Text.WordWrap
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8

            Repeater {
                model: !root.handler ? [] : [
                    { title: qsTr("Camera"), options: root.handler.cameras, choice: "selectedCamera" },
                    { title: qsTr("Microphone"), options: root.handler.microphones, choice: "selectedMicrophone" },
                    { title: qsTr("Speaker"), options: root.handler.speakers, choice: "selectedSpeaker" }
                ]

                delegate: CVComboBox {
                    required property var modelData

                    objectName: modelData.choice + "Box"
                    visible: !root.viewOnly
                    Layout.fillWidth: true
                    smallLayout: true
                    boxTitle: modelData.title
                    showIcon: false
                    model: modelData.options.length > 0 ? modelData.options : [qsTr("No device found")]
                    isEnabled: modelData.options.length > 0
                    enabled: modelData.options.length > 0
                    currentIndex: Math.max(0, modelData.options.indexOf(root.handler[modelData.choice]))
                    onActivated: index => root.handler[modelData.choice] = modelData.options[index]
                }
            }

            RowLayout {
                visible: !root.viewOnly
                spacing: 8

                CVToggle {
                    id: streamOnlyToggle

                    objectName: "streamOnlyToggle"
                    checked: root.controller !== null && root.controller.roomMode === Types.RoomMode.StreamOnly
                    onToggled: root.controller.roomMode = checked ? Types.RoomMode.StreamOnly
                                                                  : Types.RoomMode.Conference
                }

                CVLabel {
                    text: qsTr("Stream Only Mode")
                    color: Colors.text_1
                    currentFont: Fonts.heading_regular_7
                    font: Fonts.heading_regular_7
                }
            }

            Item {
                Layout.fillHeight: true
            }

            TextEdit {
                objectName: "roomLinkText"
                Layout.fillWidth: true
                text: root.controller ? root.controller.roomLink : ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                color: Colors.text_6
                font: Fonts.heading_regular_7
                wrapMode: TextEdit.WrapAnywhere
            }
        }
    }
}
