import QtQuick
import QtMultimedia

// The same grid of streams shown through Qt Multimedia's VideoOutput.
Item {
    id: root

    property int columns: 1
    property int count: 1

    width: 1920
    height: 1080

    Grid {
        anchors.fill: parent
        columns: root.columns

        Repeater {
            model: root.count

            VideoOutput {
                objectName: "output" + index
                width: root.width / root.columns
                height: root.height / Math.ceil(root.count / root.columns)
                fillMode: VideoOutput.Stretch
            }
        }
    }
}
