import QtQuick

// Placed inside the item that shows a video: while visible it clears the QML layer below it, so that
// the picture the Vulkan renderer draws under the scene shows through exactly here.
Item {
    id: root

    property color backgroundColor: "transparent"
    property real borderRadius: 0

    anchors.fill: parent

    Item {
        id: mask

        anchors.fill: parent
        layer.enabled: mask.visible
        layer.effect: ShaderEffect {
            // What the scene drew under it is gone: the window composites nothing of it over the video.
            readonly property bool clearsScene: true
            blending: false
            fragmentShader: "qrc:/corvanta/gui/resources/shaders/FrameMask.frag.qsb"
        }
    }
}
