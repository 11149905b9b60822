import QtQuick
import gui

// One video item over the whole window, nothing else drawn: what shows is the video layer.
Item {
    width: 320
    height: 160

    VideoFrameController {
        objectName: "video"
        x: 0
        y: 0
        width: 320
        height: 160
    }
}
