import QtQuick
import QtQuick.Controls
import gui

// Base of the design system's buttons: an icon and a text whose colour follows the interaction state.
ItemDelegate {
    id: root

    property int iconSize: 24
    property int iconWidth: iconSize
    property int iconHeight: iconSize
    property url iconSource: ""
    property bool isColorImage: false
    property color iconColor: !enabled ? colorDisabled
                                       : (pressed || checked) ? colorActive
                                                              : hovered ? colorHovered : colorNormal
    property int textSize: 0
    property string buttonText: ""
    property color colorNormal: Colors.text_6
    property color colorHovered: Colors.text_9
    property color colorActive: Colors.text_1
    property color colorDisabled: Colors.background_light_20
    property Rectangle buttonBackground: null
    property bool noPadding: false

    enabled: true
    background: buttonBackground
    icon.source: iconSource
    icon.width: iconWidth
    icon.height: iconHeight
    // A transparent tint leaves a colour picture as drawn.
    icon.color: isColorImage ? "transparent" : iconColor
    display: AbstractButton.TextBesideIcon
    text: buttonText
    palette.text: iconColor

    // 0 keeps the size the style gives; a font cannot take a pixel size of 0.
    Binding {
        target: root
        property: "font.pixelSize"
        value: root.textSize
        when: root.textSize > 0
        restoreMode: Binding.RestoreBindingOrValue
    }

    // Applied once: the paddings stay free for users to set afterwards.
    Component.onCompleted: {
        if (noPadding) {
            padding = 0;
            leftPadding = 0;
            rightPadding = 0;
            topPadding = 0;
            bottomPadding = 0;
        }
    }

    CVHoverHandler {
        cursorShape: Qt.PointingHandCursor
        enabled: root.enabled
    }
}
