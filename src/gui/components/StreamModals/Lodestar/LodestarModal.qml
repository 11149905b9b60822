import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The editing-application stream dialog: the settings column on the left, the preview of the chosen
// source on the right. Its flavour (the application) sets the title and which sources are offered.
LodestarModalController {
    id: root

    enum LodestarSpecialization { Generic = 0, Avid = 1, PremierePro = 2 }

    function open() {
        streamModal.open();
    }

    objectName: "lodestarModalController"

    Component.onDestruction: streamModal.close()

    StreamModal {
        id: streamModal

        objectName: "lodestarStreamModal"
        modalContainer: root.parent
        controller: root
        title: root.specialization === LodestarModal.LodestarSpecialization.Avid
               ? qsTr("Stream Avid Media Composer (Lodestar)")
               : root.specialization === LodestarModal.LodestarSpecialization.PremierePro
                 ? qsTr("Stream Premiere Pro (Lodestar)") : qsTr("Stream Lodestar")
        modalBody: Item {
            implicitWidth: 780
            implicitHeight: 640

            RowLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 16

                Flickable {
                    id: flickable

                    objectName: "lodestarSettingsArea"
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    clip: true
                    contentWidth: width
                    contentHeight: settings.height
                    boundsBehavior: Flickable.StopAtBounds

                    ScrollBar.vertical: CVScrollBar {
                        id: scrollBar

                        frame: flickable
                        isScrollBarNeeded: flickable.height < settings.height
                    }

                    WheelHandler {
                        onWheel: (wheel) => scrollBar.scrollElements(wheel)
                    }

                    LodestarSettings {
                        id: settings

                        width: flickable.width
                    }
                }

                SourcePreview {
                    id: preview

                    objectName: "sourcePreview"
                    isLodestar: true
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
                            text: qsTr("Select source for preview")
                            color: Colors.text_6
                        }
                    }

                    // The source's sound while the preview captures it.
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
