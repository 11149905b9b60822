import QtQuick
import gui

// Two video items side by side, and a red square over both that shows when asked.
Item {
    width: 320
    height: 160

    VideoFrameController {
        objectName: "video"
        x: 0
        y: 0
        width: 160
        height: 160
    }

    VideoFrameController {
        objectName: "right"
        x: 160
        y: 0
        width: 160
        height: 160
    }

    Rectangle {
        objectName: "marker"
        x: 150
        y: 70
        width: 20
        height: 20
        color: "red"
        visible: false
    }
}
