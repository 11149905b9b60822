import QtQuick
import gui

// The strip of stream tiles; its native item makes and places the tiles.
ThumbnailsController {
    objectName: "thumbnailsController"
    clip: true

    Rectangle {
        anchors.fill: parent
        z: -1
        color: parent.backgroundColor
    }
}
