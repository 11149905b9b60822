import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One row of a menu (text with an optional icon, chip, toggle, arrow or open-window icon) or a divider.
// A row never closes its menu: the caller does so in its clicked handler.
MenuItem {
    id: root

    enum Size { Small, Medium }
    enum Type { MenuItem, PrimaryAction, Divider }
    enum Theme { Dark, Light }
    enum Style { None, Arrow, Toggle, Icon, IconArrow, TextIcon, OpenWindow }
    enum IconPosition { Left, Right }

    property int type: CVDropdownItem.Type.MenuItem
    property int theme: CVDropdownItem.Theme.Dark
    property int style: CVDropdownItem.Style.None
    property int iconPosition: CVDropdownItem.IconPosition.Left
    property bool showActiveOnChecked: true
    property int size: CVDropdownItem.Size.Medium
    property color backgroundColor: Colors.transparent
    property color buttonColor: enabled ? Colors.text_1 : Colors.text_disabled_1
    property color textColor: isActiveItem ? (style === CVDropdownItem.Style.TextIcon ? Colors.text_7 : buttonColor)
                                           : Colors.background_light_20
    property string buttonText: "Value"
    property string buttonIcon: IconSources.filled.camera
    property string buttonChip: ""
    property double buttonChipAspectRatio: 1.0
    property var familyFont: undefined
    property bool isColorImage: false
    property var customIconHeight: undefined
    property var customIconWidth: undefined
    property var customAlignment: Qt.AlignLeft
    property bool isActiveItem: enabled && (type === CVDropdownItem.Type.MenuItem
                                            || type === CVDropdownItem.Type.PrimaryAction)
    readonly property bool isIconItem: style === CVDropdownItem.Style.Icon || style === CVDropdownItem.Style.IconArrow
                                       || style === CVDropdownItem.Style.TextIcon
                                       || type === CVDropdownItem.Type.PrimaryAction
    readonly property bool isExtendedItem: style === CVDropdownItem.Style.Arrow || style === CVDropdownItem.Style.IconArrow
                                           || style === CVDropdownItem.Style.OpenWindow
                                           || style === CVDropdownItem.Style.Toggle
    readonly property font mediumFont: type === CVDropdownItem.Type.PrimaryAction ? Fonts.text_semibold_2 : Fonts.text_medium_2
    readonly property font smallFont: type === CVDropdownItem.Type.PrimaryAction ? Fonts.text_semibold_3
                                    : style === CVDropdownItem.Style.TextIcon ? Fonts.overline_medium
                                                                              : Fonts.text_medium_3

    signal openWindow()

    QtObject {
        id: internal

        readonly property bool divider: root.type === CVDropdownItem.Type.Divider
        readonly property bool small: root.size === CVDropdownItem.Size.Small
        readonly property bool textIcon: root.style === CVDropdownItem.Style.TextIcon
        readonly property int iconSize: small ? 12 : 16
        readonly property color iconTint: root.isActiveItem ? root.buttonColor : root.textColor
        readonly property color chipTint: root.isActiveItem ? Colors.text_1 : root.textColor
        readonly property int cursorShape: root.isActiveItem ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    Layout.fillWidth: true
    focusPolicy: Qt.NoFocus
    implicitHeight: internal.divider ? 10 : internal.small ? 22 : 28
    verticalPadding: internal.divider ? -3 : 6
    horizontalPadding: internal.divider ? 15 : 9

    background: Rectangle {
        id: rowBackground

        width: root.width
        height: root.height
        color: root.backgroundColor
        radius: 3
        // Rows with a trailing control are at least this wide.
        implicitWidth: root.isExtendedItem ? 110 : 0
    }

    contentItem: GridLayout {
        rows: 1
        rowSpacing: 0
        columnSpacing: internal.small ? 6 : 9

        Item {
            visible: internal.textIcon || root.customAlignment === Qt.AlignCenter
            Layout.fillWidth: true
        }

        CVButton {
            visible: root.isIconItem && root.iconPosition === CVDropdownItem.IconPosition.Left
            iconSource: root.isIconItem ? root.buttonIcon : ""
            iconWidth: root.customIconWidth !== undefined ? root.customIconWidth : internal.iconSize
            iconHeight: root.customIconHeight !== undefined ? root.customIconHeight : internal.iconSize
            iconColor: internal.iconTint
            isColorImage: root.isColorImage
            Layout.row: 0
            Layout.column: internal.textIcon ? 2 : 1
            Layout.margins: -8
            onClicked: root.clicked()
        }

        Text {
            visible: !internal.divider
            text: internal.divider ? "" : root.buttonText
            textFormat: Text.PlainText
            font: root.familyFont !== undefined ? root.familyFont : internal.small ? root.smallFont : root.mediumFont
            color: root.textColor
            Layout.row: 0
            Layout.column: internal.textIcon ? 1 : 2

            HoverHandler {
                enabled: !internal.divider
                cursorShape: internal.cursorShape
            }
        }

        CVButton {
            visible: root.buttonChip !== ""
            iconSource: root.buttonChip
            iconHeight: internal.small ? 12 : 16
            iconWidth: iconHeight * root.buttonChipAspectRatio
            iconColor: internal.chipTint
            Layout.margins: -8
            onClicked: root.clicked()
        }

        Item {
            visible: !internal.divider
            Layout.fillWidth: true

            HoverHandler {
                enabled: !internal.divider
                cursorShape: internal.cursorShape
            }
        }

        Rectangle {
            visible: internal.divider
            Layout.preferredHeight: 1
            Layout.fillWidth: true
            Layout.margins: -10
            color: Colors.text_6
            opacity: 0.34
        }

        CVToggle {
            visible: root.style === CVDropdownItem.Style.Toggle
            checked: root.checked
            Layout.margins: -10
            Layout.rightMargin: -15
            onClicked: root.clicked()

            HoverHandler {
                enabled: root.style === CVDropdownItem.Style.Toggle
                cursorShape: internal.cursorShape
            }
        }

        CVArrowButton {
            visible: root.style === CVDropdownItem.Style.Arrow || root.style === CVDropdownItem.Style.IconArrow
            arrowType: CVButtons.Arrow.Right
            iconHeight: internal.small ? 8 : 10
            iconWidth: internal.small ? 5 : 6
            Layout.margins: -10

            HoverHandler {
                enabled: root.style === CVDropdownItem.Style.Arrow || root.style === CVDropdownItem.Style.IconArrow
                cursorShape: internal.cursorShape
            }
        }

        // The custom sizes apply to the left icon only.
        CVButton {
            visible: root.isIconItem && root.iconPosition === CVDropdownItem.IconPosition.Right
            iconSource: root.isIconItem ? root.buttonIcon : ""
            iconWidth: internal.iconSize
            iconHeight: internal.iconSize
            iconColor: internal.iconTint
            Layout.margins: -8
            onClicked: root.clicked()
        }

        CVButton {
            visible: root.style === CVDropdownItem.Style.OpenWindow
            iconSource: IconSources.filled.send_to
            iconWidth: 12
            iconHeight: 12
            Layout.margins: -8
            onClicked: root.openWindow()

            HoverHandler {
                enabled: root.style === CVDropdownItem.Style.OpenWindow
                cursorShape: internal.cursorShape
            }
        }
    }

    HoverHandler {
        cursorShape: internal.cursorShape
    }

    states: State {
        name: "hover"
        when: (root.hovered && root.isActiveItem) || (root.checked && root.showActiveOnChecked)
        PropertyChanges {
            target: rowBackground
            color: root.theme === CVDropdownItem.Theme.Light ? Colors.background_dark_80 : Colors.background_light_10
        }
    }

    transitions: Transition {
        ColorAnimation { properties: "color"; duration: 200; easing.type: Easing.InOutQuad }
    }
}
