import QtQuick
import QtQuick.Layouts
import gui

// The rates of a stream's video, over the video, while the application is in debug mode.
StreamDebugOverlayController {
    id: root

    readonly property real fontPixelSize: Math.max(width / 50, 10)

    objectName: "streamDebugOverlayController"

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: width / 100
        anchors.topMargin: height / 100
        spacing: 0

        Item {
            Layout.fillHeight: true
        }

        Repeater {
            model: [qsTr("Video frame rate: ") + root.videoFrameRate,
                    qsTr("Render pass rate: ") + root.renderPassRate,
                    qsTr("Display frame rate: ") + root.displayFrameRate]

            Text {
                required property string modelData

                Layout.fillWidth: true
                text: modelData
                font.family: Fonts.watermark_main.family
                font.pixelSize: root.fontPixelSize
                fontSizeMode: Text.HorizontalFit
                color: "white"
                style: Text.Raised
                styleColor: "black"
                opacity: 0.75
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
