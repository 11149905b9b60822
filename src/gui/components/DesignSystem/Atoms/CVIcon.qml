import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Controls.Material
import gui

// The design system's icon: drawn as is, or recoloured to one colour. The recolouring effect exists only
// while it is wanted, and the picture is decoded at the size at which it is shown.
Item {
    id: icon

    property int size: 24
    property url source: ""
    property bool colorize: false
    property color color: Colors.transparent
    property real colorBrightness: 0

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size

    // Colourisation at full strength: the picture's coverage filled with `color`, brightness shifted by
    // `colorBrightness` (a compiled shader, since this Qt has no MultiEffect). The effect is the image's
    // own layer rather than a separate texture source: a source item outside the item tree outlived
    // its window when a view was torn down.
    Image {
        id: iconImage

        readonly property bool tinted: icon.colorize && !Qt.colorEqual(icon.color, Colors.transparent)

        anchors.fill: parent
        visible: !icon.colorize || tinted
        source: icon.source
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        sourceSize.height: height
        layer.enabled: tinted
        layer.effect: ShaderEffect {
            readonly property vector4d tint: Qt.vector4d(icon.color.r, icon.color.g, icon.color.b, icon.color.a)
            readonly property real brightness: icon.colorBrightness

            fragmentShader: "shaders/colorize.frag.qsb"
        }
    }
}
