import QtQuick
import QtQuick.Controls
import updater

// A flat button with an icon beside its label; icon and label take the colour of the button's state,
// and the cursor becomes a pointing hand while it is enabled.
ItemDelegate {
    id: cvButton

    property int iconSize: 24
    property int iconWidth: iconSize
    property int iconHeight: iconSize
    property url iconSource
    // Disabled wins over pressed or checked, which win over hovered.
    property color iconColor: !enabled ? colorDisabled
                            : (pressed || checked) ? colorActive
                            : hovered ? colorHovered
                            : colorNormal
    // 0 keeps the size the style gives.
    property int textSize: 0
    property string buttonText: ""
    property color colorNormal: Colors.text_6
    property color colorHovered: Colors.text_9
    property color colorActive: Colors.text_1
    property color colorDisabled: Colors.background_light_20
    property Rectangle buttonBackground: null

    enabled: true
    background: buttonBackground
    icon.source: iconSource
    icon.color: iconColor
    icon.width: iconWidth
    icon.height: iconHeight
    display: AbstractButton.TextBesideIcon
    text: buttonText
    palette.text: iconColor

    // A font cannot take a pixel size of 0.
    Binding {
        target: cvButton
        property: "font.pixelSize"
        value: cvButton.textSize
        when: cvButton.textSize > 0
        restoreMode: Binding.RestoreBindingOrValue
    }

    CVHoverHandler {
        cursorShape: Qt.PointingHandCursor
        enabled: cvButton.enabled
    }
}
