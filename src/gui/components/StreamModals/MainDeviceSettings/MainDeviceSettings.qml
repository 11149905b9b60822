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

    // One device kind: its names and the handler's property that holds the chosen one.
    component DeviceChoice: CVComboBox {
        property var options: []
        property string choice: ""

        Layout.fillWidth: true
        visible: !root.viewOnly
        smallLayout: true
        showIcon: false
        model: options.length > 0 ? options : [qsTr("No device found")]
        isEnabled: options.length > 0
        enabled: options.length > 0
        currentIndex: root.handler ? Math.max(0, options.indexOf(root.handler[choice])) : 0
        onActivated: index => root.handler[choice] = options[index]
    }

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

            // Three fixed choosers, not a repeater's delegates: a repeater's torn-down delegates are
            // deleted on a later turn, when their pop-ups may outlive the window.
            DeviceChoice {
                objectName: "selectedCameraBox"
                boxTitle: qsTr("Camera")
                options: root.handler ? root.handler.cameras : []
                choice: "selectedCamera"
            }

            DeviceChoice {
                objectName: "selectedMicrophoneBox"
                boxTitle: qsTr("Microphone")
                options: root.handler ? root.handler.microphones : []
                choice: "selectedMicrophone"
            }

            DeviceChoice {
                objectName: "selectedSpeakerBox"
                boxTitle: qsTr("Speaker")
                options: root.handler ? root.handler.speakers : []
                choice: "selectedSpeaker"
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
