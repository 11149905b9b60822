import QtQuick
import gui

// One stream's tile: the video shows through `streamContent`, the stream's drawings lie over it and
// its name sits in the lower left corner.
StreamController {
    id: root

    Rectangle {
        anchors.fill: parent
        color: Colors.background_dark_100
    }

    Item {
        id: streamContent

        objectName: "streamContent"
        anchors.fill: parent

        VideoFrameRenderer {}
    }

    DrawingsCanvas {
        objectName: "drawingsCanvasController"
        anchors.fill: streamContent
    }

    CVLabel {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        text: root.streamName
        color: Colors.text_1
    }
}
