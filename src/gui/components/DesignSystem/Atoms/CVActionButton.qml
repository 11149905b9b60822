import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import gui

// A filled or outlined call to action with a latched look; the latch `clicked` belongs to the user.
CVButton {
    id: root

    property color colorHoveredActive: colorHovered
    property string actionText: "Action"
    property string actionTextClicked: "Clicked"
    property bool customColor: false
    property int cornerRadius: 5
    property color textColor: outlineTheme ? Colors.text_1 : Colors.text_2
    // Shares its name with the clicked() signal: reads and writes reach the property, onClicked the signal.
    property bool clicked: false
    property bool outlineTheme: false

    font: Fonts.small_medium
    // Here the three state colours are the background's.
    colorNormal: customColor ? Colors.text_2 : outlineTheme ? Colors.transparent : Colors.background_light_100
    colorHovered: outlineTheme ? Colors.background_light_20 : Colors.background_light_80
    colorActive: outlineTheme ? Colors.background_light_10 : Colors.background_light_40

    contentItem: Text {
        id: label

        // Bound directly rather than through the states, so that the text changes at once while the
        // background animates (Qt 6.4 applies bound state values only when a transition ends).
        text: root.clicked ? root.actionTextClicked : root.actionText
        textFormat: Text.PlainText
        color: root.textColor
        font: root.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    buttonBackground: Rectangle {
        id: actionBackground
        color: root.colorNormal
        radius: root.cornerRadius
        border.width: root.outlineTheme ? 1 : 0
        border.color: root.outlineTheme ? Colors.text_6 : Colors.transparent
    }

    states: [
        State {
            name: "Hover"
            when: root.hovered && !root.clicked
            PropertyChanges { target: actionBackground; color: root.colorHovered }
        },
        State {
            name: "Clicked"
            when: root.clicked && !root.hovered
            PropertyChanges { target: actionBackground; color: root.colorActive }
        },
        State {
            name: "Clicked and hovered"
            when: root.clicked && root.hovered
            PropertyChanges { target: actionBackground; color: root.colorHoveredActive }
        }
    ]

    transitions: Transition {
        PropertyAnimation { properties: "color"; duration: 200; easing.type: Easing.InOutQuad }
    }
}
