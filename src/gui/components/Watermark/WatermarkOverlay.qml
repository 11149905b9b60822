import QtQuick
import gui

// The watermarks over one view of a stream, on the rectangle its picture takes. The forensic
// watermark, declared last, lies above the visible one.
WatermarkOverlayController {
    id: root

    objectName: "watermarkOverlayController"
    visible: root.isWatermarkActive

    Item {
        objectName: "watermarkArea"
        anchors.centerIn: parent
        width: Math.max(0, Math.min(root.width, root.videoSize.width))
        height: Math.max(0, Math.min(root.height, root.videoSize.height))

        Watermark {
            anchors.fill: parent
        }

        ForensicWatermark {
            anchors.fill: parent
        }
    }
}
