import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// A square split along its diagonals into four triangles, black at the centre and fading at the edges
// into a colour that walks round the palette.
Item {
    id: root

    property int currentColorIndex: 0
    property var colors: ["#FC0303", "#FC8903", "#FCF203", "#80FC03", "#0384FC", "#6203FC", "#FC03F2"]
    property color fromColor: colors[0]
    property color toColor: colors[1]
    property real progress: 0.0

    // Halves round up; the result is lower-case "#rrggbb", as the gradient takes it.
    function interpolateColor(c1, c2, t) {
        function channels(text) {
            const hex = String(text).replace("#", "");
            return [0, 2, 4].map(i => parseInt(hex.substr(i, 2), 16));
        }
        const from = channels(c1);
        const to = channels(c2);
        return "#" + from.map((value, i) => {
            const mixed = Math.floor(value + (to[i] - value) * t + 0.5);
            return (mixed < 16 ? "0" : "") + mixed.toString(16);
        }).join("");
    }

    PropertyAnimation {
        id: colorAnimation

        objectName: "colorAnimation"
        target: root
        property: "progress"
        from: 0.0
        to: 1.0
        duration: 3500
        onStopped: {
            root.currentColorIndex = (root.currentColorIndex + 1) % root.colors.length;
            root.fromColor = root.toColor;
            root.toColor = root.colors[(root.currentColorIndex + 1) % root.colors.length];
            root.progress = 0.0;
            colorAnimation.start();
        }
    }

    Component.onCompleted: colorAnimation.start()

    Repeater {
        model: 4

        delegate: Item {
            id: triangle

            required property int index
            readonly property real side: Math.min(root.width, root.height)

            anchors.centerIn: parent
            width: side
            height: side / 2
            rotation: index * 90

            Canvas {
                id: canvas

                anchors.fill: parent
                transform: Translate { y: canvas.width / 4 }

                onPaint: {
                    const context = getContext("2d");
                    context.clearRect(0, 0, width, height);
                    const gradient = context.createLinearGradient(0, 0, 0, height);
                    gradient.addColorStop(0, "black");
                    gradient.addColorStop(0.35, "black");
                    gradient.addColorStop(1, root.interpolateColor(root.fromColor, root.toColor, root.progress));
                    context.fillStyle = gradient;
                    context.beginPath();
                    context.moveTo(width / 2, 0);
                    context.lineTo(0, height);
                    context.lineTo(width, height);
                    context.closePath();
                    context.fill();
                }

                Connections {
                    target: root
                    function onProgressChanged() { canvas.requestPaint(); }
                }
            }
        }
    }
}
