import QtQuick
import gui

// A red scene with a frame mask over its left half: the video layer shows there and only there.
Item {
    width: 320
    height: 160

    Rectangle {
        anchors.fill: parent
        color: "red"
    }

    Item {
        width: 160
        height: 160

        VideoFrameRenderer {
        }
    }
}
