import QtQuick
import QtQuick.Layouts
import gui

// The service's watermark image stretched over the picture; while the service refuses it, a black
// notice covers the stream, whose video is blocked meanwhile.
ForensicWatermarkController {
    id: root

    objectName: "forensicWatermarkController"
    visible: root.isWatermarkActive

    Image {
        objectName: "forensicWatermarkImage"
        anchors.fill: parent
        fillMode: Image.Stretch
        antialiasing: true
        source: root.watermarkData
    }

    Rectangle {
        objectName: "forensicWatermarkNotice"
        anchors.fill: parent
        clip: true
        color: Qt.rgba(0, 0, 0, 1)
        visible: root.isWatermarkFailed

        ColumnLayout {
            anchors.centerIn: parent
            spacing: 8

            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Sorry, we're having security issues with loading your stream."
                font: Fonts.text_regular_2
                color: Colors.text_1
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 4

                Text {
                    Layout.alignment: Qt.AlignVCenter
                    text: "Please"
                    font: Fonts.overline_medium
                    color: Colors.text_8
                }

                Text {
                    objectName: "forensicWatermarkSupportLink"
                    Layout.alignment: Qt.AlignVCenter
                    text: " contact Corvanta Support "
                    font: Fonts.overline_medium
                    color: Colors.text_1

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: Qt.openUrlExternally(root.supportRequestUrl)
                    }
                }

                Text {
                    Layout.alignment: Qt.AlignVCenter
                    text: "for more information."
                    font: Fonts.overline_medium
                    color: Colors.text_8
                }
            }
        }
    }
}
