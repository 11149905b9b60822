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

    Image {
        id: iconImage

        anchors.fill: parent
        visible: !icon.colorize
        source: icon.source
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        sourceSize.height: height
    }

    Loader {
        anchors.fill: parent
        active: icon.colorize && !Qt.colorEqual(icon.color, Colors.transparent)
        sourceComponent: multiEffectComponent
    }

    // Colourisation at full strength: the picture's coverage filled with `color`, brightness shifted
    // by `colorBrightness` (a compiled shader, since this Qt has no MultiEffect).
    Component {
        id: multiEffectComponent

        ShaderEffect {
            readonly property ShaderEffectSource source: ShaderEffectSource {
                sourceItem: iconImage
                hideSource: false
            }
            readonly property vector4d tint: Qt.vector4d(icon.color.r, icon.color.g, icon.color.b, icon.color.a)
            readonly property real brightness: icon.colorBrightness

            fragmentShader: "shaders/colorize.frag.qsb"
        }
    }
}
