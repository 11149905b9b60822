import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One line cut at `maxNameLength` by its layout; while cut, hovering shows the whole text in a tool tip.
// Names of people and devices come from outside, so the text is never read as markup.
Text {
    id: nameText

    property color backgroundColor: Colors.background_theme_light
    property int maxNameLength: 150
    property int tooltipWidth: 0
    property bool tooltipEnabled: true
    // A host whose own pointer area lies over the text (a chip) hands its hover here, since the text's
    // own area then never sees the pointer.
    property bool parentHovered: false

    text: "Undefined"
    textFormat: Text.PlainText
    font: Fonts.text_regular_1
    color: Colors.text_1
    elide: Text.ElideRight
    Layout.maximumWidth: maxNameLength

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
    }

    ToolTip {
        parent: nameText
        visible: (mouseArea.containsMouse || nameText.parentHovered) && nameText.width == nameText.maxNameLength
                 && nameText.tooltipEnabled
        implicitWidth: nameText.tooltipWidth > 0 ? nameText.tooltipWidth : implicitContentWidth + 20
        delay: 300

        contentItem: Text {
            text: nameText.text
            textFormat: Text.PlainText
            font: nameText.font
            color: Colors.text_1
            wrapMode: Text.WrapAnywhere
        }

        background: Rectangle {
            color: nameText.backgroundColor
            radius: 3
        }
    }
}
