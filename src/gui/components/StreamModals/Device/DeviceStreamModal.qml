import QtQuick
import QtQuick.Layouts
import gui

// The "Stream Device" and "Stream Elgato" dialogs: the settings on the left, the preview of the chosen
// devices on the right.
DeviceStreamModalController {
    id: root

    enum DeviceStreamSpecialization { Generic = 0, Elgato = 1 }

    readonly property bool isElgato: root.specialization === DeviceStreamModal.DeviceStreamSpecialization.Elgato

    function open() {
        streamModal.open();
    }

    objectName: "deviceModalController"

    Component.onDestruction: streamModal.close()

    StreamModal {
        id: streamModal

        objectName: "deviceStreamModal"
        modalContainer: root.parent
        controller: root
        title: root.isElgato ? qsTr("Stream Elgato") : qsTr("Stream Device")
        modalBody: Item {
            implicitWidth: 760
            implicitHeight: root.isElgato ? 660 : 560

            RowLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 16

                DeviceStreamModalContent {
                    Layout.alignment: Qt.AlignLeft
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    controller: root
                }

                SourcePreview {
                    id: preview

                    objectName: "sourcePreview"
                    isDevice: true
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
                            visible: preview.videoEnabled && capturer.frameAvailable

                            VideoFrameRenderer {}
                        }

                        CVLabel {
                            anchors.centerIn: parent
                            visible: !capturer.visible
                            text: root.videoSourceSelected < 0 ? qsTr("No video source") : qsTr("Starting preview…")
                            color: Colors.text_6
                        }
                    }

                    // The microphone's level while the preview captures it.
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
