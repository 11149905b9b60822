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

    // The paddings are cleared while the button is made, as bindings: a layout around it takes its size
    // then, and paddings assigned once it was complete left the layout sized for the style's. Once the
    // button is complete the zeros stay as plain values, free for users to set, and a later noPadding
    // changes nothing.
    property bool clearingPaddings: true

    Binding on padding { when: root.noPadding && root.clearingPaddings; value: 0; restoreMode: Binding.RestoreNone }
    Binding on leftPadding { when: root.noPadding && root.clearingPaddings; value: 0; restoreMode: Binding.RestoreNone }
    Binding on rightPadding { when: root.noPadding && root.clearingPaddings; value: 0; restoreMode: Binding.RestoreNone }
    Binding on topPadding { when: root.noPadding && root.clearingPaddings; value: 0; restoreMode: Binding.RestoreNone }
    Binding on bottomPadding { when: root.noPadding && root.clearingPaddings; value: 0; restoreMode: Binding.RestoreNone }

    Component.onCompleted: clearingPaddings = false

    CVHoverHandler {
        cursorShape: Qt.PointingHandCursor
        enabled: root.enabled
    }
}
