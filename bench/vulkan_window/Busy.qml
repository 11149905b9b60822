import QtQuick

// A scene that changes every frame everywhere: a full-window gradient, 480 rotating tiles with text
// and a moving overlay with half-transparent edges.
Rectangle {
    id: root
    anchors.fill: parent
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#202040" }
        GradientStop { position: 1.0; color: "#402020" }
    }

    property real phase: 0
    NumberAnimation on phase { from: 0; to: 360; duration: 4000; loops: Animation.Infinite }

    Grid {
        anchors.fill: parent
        anchors.margins: 8
        columns: 24
        spacing: 4
        Repeater {
            model: 480
            Rectangle {
                required property int index
                width: (root.width - 16 - 23 * 4) / 24
                height: (root.height - 16 - 19 * 4) / 20
                radius: 6
                rotation: root.phase + index
                color: Qt.hsla((index / 480 + root.phase / 360) % 1, 0.6, 0.5, 0.85)
                Text {
                    anchors.centerIn: parent
                    text: parent.index + Math.round(root.phase)
                    color: "white"
                    font.pixelSize: 14
                }
            }
        }
    }

    Rectangle {
        width: 400; height: 240; radius: 24
        x: (root.width - width) * (0.5 + 0.5 * Math.sin(root.phase * Math.PI / 180))
        y: (root.height - height) * (0.5 + 0.5 * Math.cos(root.phase * Math.PI / 180))
        color: "#80ffffff"
        border.color: "#c0000000"
        border.width: 4
    }
}
