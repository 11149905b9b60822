import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The visible card inside a dropdown popup: a dark rounded frame around one content slot. Both themes
// draw the same fill; the theme only reaches the placeholder row.
ItemDelegate {
    id: root

    enum Size { Small, Medium }
    enum Theme { Dark, Light }

    property int theme: CVDropdownBase.Theme.Dark
    property int size: CVDropdownBase.Size.Medium
    property var backgroundColor: undefined
    property Item dropdownItem: CVDropdownItem {
        size: root.size
        theme: root.theme
        type: CVDropdownItem.Type.MenuItem
        style: CVDropdownItem.Style.IconArrow
        buttonIcon: IconSources.filled.camera
        buttonText: "Value"
    }
    property Rectangle backgroundRect: Rectangle {
        width: root.width
        height: root.height
        color: root.backgroundColor === undefined || root.backgroundColor === null
               ? Colors.background_theme_dark : root.backgroundColor
        border.width: 1
        border.color: Colors.background_theme_dark_stroke
        radius: root.size === CVDropdownBase.Size.Small ? 3 : 6
    }

    Layout.fillWidth: true
    contentItem: dropdownItem
    background: backgroundRect
    verticalPadding: size === CVDropdownBase.Size.Small ? 5 : 9
    horizontalPadding: size === CVDropdownBase.Size.Small ? 3 : 6
}
