import QtQuick
import QtQuick.Layouts
import gui

// Who is watching, and when: large half-transparent letters over a content stream.
WatermarkController {
    id: root

    readonly property real fontPixelSize: width / 32

    objectName: "watermarkController"
    visible: root.isWatermarkActive

    Item {
        anchors.fill: parent

        ColumnLayout {
            id: column

            anchors.fill: parent
            anchors.leftMargin: column.width * 0.1
            anchors.topMargin: column.height * 0.3
            spacing: 0

            Text {
                objectName: "watermarkName"
                Layout.fillWidth: true
                // A user whose display name is the e-mail address shows it once, on the next line.
                visible: text !== "" && root.userDisplayName !== root.userEmail
                text: root.userDisplayName
                wrapMode: Text.Wrap
                font.family: Fonts.watermark_main.family
                font.pixelSize: Math.max(1, root.fontPixelSize)
                color: "white"
                style: Text.Raised
                styleColor: "black"
                opacity: 0.5
            }

            Text {
                objectName: "watermarkEmail"
                Layout.fillWidth: true
                // Guests have no e-mail address: the room's name stands in.
                visible: text !== ""
                text: root.userEmail !== "" ? root.userEmail : root.roomName
                wrapMode: Text.Wrap
                font.family: Fonts.watermark_main.family
                font.pixelSize: Math.max(1, root.fontPixelSize)
                color: "white"
                style: Text.Raised
                styleColor: "black"
                opacity: 0.5
            }

            Text {
                objectName: "watermarkTimestamp"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.timestamp
                fontSizeMode: Text.HorizontalFit
                font.family: Fonts.watermark_main.family
                font.pixelSize: Math.max(1, root.fontPixelSize)
                color: "white"
                style: Text.Raised
                styleColor: "black"
                opacity: 0.5
            }

            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 1
            }
        }
    }
}
