import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Controls.Material
import gui

// The design system's drop-down selector. It replaces the five visual parts of the platform combo box
// and keeps its model, roles, indices, keys and popup policy. Options may carry an enabled and a
// detected mark, named through `enabledRole` and `detectedRole`. Option texts (device names among them)
// come from outside and are never read as markup.
ComboBox {
    id: root

    property string enabledRole: ""
    property string detectedRole: ""
    property url iconSource: ""
    // An unset icon hides the icon block; views that pass no icon also set this false themselves.
    property bool showIcon: String(iconSource) !== ""
    property bool isEnabled: true
    property string boxTitle: ""

    property bool smallLayout: false
    property int comboBoxWidth: smallLayout ? 300 : 465
    property int comboBoxHeight: smallLayout ? 28 : 48
    property int selectedRadius: 3
    property int popoutRadius: 3
    property int arrowSize: 16
    property bool centeredLayout: false
    property int showIconMargin: 72
    property int firstEntryMargin: 33
    property int iconSize: 21
    property bool hideArrow: false
    property int textHorizontalMargin: hideArrow ? 0 : 18
    property bool hidePopupArrow: true
    property int entryVerticalPadding: 0
    property int entryHorizontalPadding: 0
    property int popupVerticalPadding: 2
    property int popupHorizontalPadding: 2
    property int popupX: 0
    property int popupY: 0
    property bool mouseAreaEnabled: false

    property color selectedTextColor: Colors.text_1
    property color popoutArrowColor: Colors.background_light_80
    property color highlightedTextColor: Colors.text_1
    property color popoutBackgroundColor: Colors.background_dark_100
    property color popoutTextColor: Colors.text_8
    property color selectedBorderColor: Colors.background_light_20
    property color popoutBorderColor: Colors.background_light_40
    property color entryBackgroundColor: Colors.transparent
    property color entryBackgroundHighlightColor: Colors.transparent
    property color entryBackgroundSelectedColor: Colors.transparent
    property color disabledColor: Colors.background_light_20
    property bool sameColorDisabled: false
    property bool keepPopupOpen: false

    property Component extraPopupContent: null
    property Component extraSelectedItemContent: null

    signal iconClicked()

    // The option's named property, when the option exists and has it.
    function optionValue(option, role, fallback) {
        if (role === "" || option === undefined || option === null)
            return fallback;
        const value = option[role];
        return value === undefined ? fallback : value;
    }

    font: Fonts.heading_regular_5
    topInset: 1
    bottomInset: 1

    HoverHandler {
        cursorShape: hovered ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    contentItem: RowLayout {
        spacing: 0

        Rectangle {
            visible: root.showIcon
            color: "transparent"
            implicitWidth: root.comboBoxHeight + 2
            implicitHeight: root.comboBoxHeight
            Layout.alignment: Qt.AlignHCenter

            CVButton {
                anchors.centerIn: parent
                iconSource: root.iconSource
                enabled: root.isEnabled
                iconWidth: root.iconSize
                iconHeight: root.iconSize
                colorNormal: iconArea.containsMouse ? Colors.text_6 : Colors.text_1
                colorActive: colorNormal
            }

            // Lies over the button and takes its hover; follows the combo box's enabled state only.
            MouseArea {
                id: iconArea

                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.iconClicked()
            }
        }

        Rectangle {
            visible: root.showIcon
            implicitWidth: 1
            implicitHeight: root.comboBoxHeight
            color: Colors.background_light_20
        }

        ColumnLayout {
            id: titleColumn

            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter

            // Capped at the box's own width, never at the combo's: a cap that follows the width the
            // text itself widens grows on every pass and never settles.
            Text {
                visible: root.boxTitle !== ""
                text: root.boxTitle
                textFormat: Text.PlainText
                font: root.font
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                color: root.enabled || root.sameColorDisabled ? Colors.text_6 : Colors.text_disabled
                Layout.fillWidth: true
                Layout.maximumWidth: root.comboBoxWidth
                Layout.leftMargin: root.textHorizontalMargin
                Layout.rightMargin: root.textHorizontalMargin
            }

            Text {
                text: root.displayText
                textFormat: Text.PlainText
                font: root.font
                elide: Text.ElideRight
                horizontalAlignment: root.centeredLayout ? Text.AlignHCenter : Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                color: root.enabled || root.sameColorDisabled ? root.selectedTextColor : Colors.text_disabled
                Layout.fillWidth: true
                Layout.maximumWidth: root.comboBoxWidth
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                Layout.leftMargin: root.textHorizontalMargin
                Layout.rightMargin: root.textHorizontalMargin
            }
        }

        Loader {
            visible: root.extraSelectedItemContent !== null
            sourceComponent: root.extraSelectedItemContent
            Layout.rightMargin: root.smallLayout ? 20 : 25
        }

        // Holds the box's height without the icon block. A binding on the layout's own implicit height
        // would fight the size the layout computes for itself on every polish.
        Item {
            implicitWidth: 0
            implicitHeight: root.comboBoxHeight
        }
    }

    background: Rectangle {
        color: "transparent"
        border.color: root.selectedBorderColor
        border.width: root.visualFocus ? 2 : 1
        radius: root.selectedRadius
        implicitHeight: Math.max(root.comboBoxHeight, root.contentItem ? root.contentItem.implicitHeight : 0)
    }

    indicator: CVIcon {
        visible: !root.hideArrow
        source: IconSources.filled.arrow_color
        colorize: true
        color: Colors.text_6
        size: root.arrowSize
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: root.height / 3
        anchors.rightMargin: 15
    }

    popup: Popup {
        id: comboPopup

        readonly property int marginValue: 15
        readonly property int extraHeight: root.extraPopupContent === null ? 0 : extraContent.height + marginValue
        readonly property int otherOptionsHeight: 2 * root.popupVerticalPadding + extraHeight

        x: root.popupX
        y: root.popupY
        width: root.width + 2 * root.popupHorizontalPadding
        implicitHeight: optionList.implicitHeight + otherOptionsHeight
        padding: 0
        topPadding: root.popupVerticalPadding
        leftPadding: root.popupHorizontalPadding
        rightPadding: 0
        bottomPadding: extraHeight

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; easing.type: Easing.OutCubic; duration: 150 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; easing.type: Easing.OutCubic; duration: 150 }
        }

        // Created with the combo box, before the first opening: views rely on the extra content existing.
        background: Rectangle {
            border.width: 1
            border.color: root.popoutBorderColor
            radius: root.popoutRadius
            color: root.popoutBackgroundColor

            Loader {
                id: extraContent

                visible: root.extraPopupContent !== null
                sourceComponent: root.extraPopupContent
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottomMargin: comboPopup.marginValue
                anchors.leftMargin: root.smallLayout ? root.showIconMargin : root.iconSize + 48
                anchors.rightMargin: 0
            }
        }

        // Entries exist only while the popup is open, whatever the length of the model.
        contentItem: ListView {
            id: optionList

            readonly property int maxHeight: (root.Window.window ? root.Window.window.height : 0) - comboPopup.otherOptionsHeight

            clip: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: comboPopup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            implicitHeight: Math.min(contentHeight, maxHeight)

            ScrollBar.vertical: CVScrollBar {
                frame: optionList
                isScrollBarNeeded: optionList.contentHeight > optionList.maxHeight
            }

            WheelHandler {
                onWheel: (wheel) => optionList.ScrollBar.vertical.scrollElements(wheel)
            }
        }
    }

    delegate: ItemDelegate {
        id: entry

        required property int index
        required property var modelData

        readonly property bool detected: root.optionValue(modelData, root.detectedRole, false)
        readonly property int itemsLeftMargin: root.centeredLayout ? 0
                                             : root.showIcon ? (index === 0 ? root.firstEntryMargin : root.showIconMargin)
                                                             : 15
        readonly property bool isCurrent: index === root.currentIndex

        implicitWidth: root.width - 2 * root.popupHorizontalPadding
        verticalPadding: root.entryVerticalPadding
        horizontalPadding: root.entryHorizontalPadding
        enabled: root.optionValue(modelData, root.enabledRole, true)
        highlighted: root.highlightedIndex === index && enabled

        HoverHandler {
            id: entryHover
            cursorShape: hovered ? Qt.PointingHandCursor : Qt.ArrowCursor
        }

        background: Item {
            Rectangle {
                id: fill

                width: parent.width + 4
                height: parent.height
                radius: 3
                color: entryHover.hovered && !Qt.colorEqual(root.entryBackgroundHighlightColor, Colors.transparent)
                       ? root.entryBackgroundHighlightColor
                       : entry.isCurrent ? root.entryBackgroundSelectedColor : root.entryBackgroundColor
            }
        }

        contentItem: RowLayout {
            spacing: 0

            CVIcon {
                visible: entry.index === 0 && root.showIcon
                source: root.iconSource
                size: visible ? root.iconSize : 0
                Layout.leftMargin: 15
                Layout.alignment: Qt.AlignVCenter
            }

            Text {
                text: root.textRole !== "" ? root.optionValue(entry.modelData, root.textRole, "") : entry.modelData
                textFormat: Text.PlainText
                font: root.font
                elide: Text.ElideRight
                color: !entry.enabled ? root.disabledColor
                     : (entryHover.hovered || entry.isCurrent) ? root.highlightedTextColor : root.popoutTextColor
                Layout.leftMargin: entry.itemsLeftMargin
                Layout.alignment: root.centeredLayout ? Qt.AlignCenter : Qt.AlignVCenter
                Layout.maximumWidth: fill.width - entry.itemsLeftMargin - 2
            }

            Image {
                visible: entry.detected
                source: IconSources.chips.detected
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 74
                sourceSize.height: 30
                Layout.preferredWidth: 37
                Layout.preferredHeight: 15
                Layout.leftMargin: 8
                Layout.alignment: Qt.AlignVCenter
            }

            Item {
                visible: !root.centeredLayout
                Layout.fillWidth: true
            }

            Item {
                visible: entry.index === 0 && !root.hidePopupArrow
                implicitWidth: root.arrowSize
                implicitHeight: root.arrowSize
                Layout.rightMargin: root.centeredLayout ? 12 : 18
                Layout.alignment: Qt.AlignVCenter

                CVIcon {
                    source: IconSources.outline.arrow_up
                    colorize: true
                    color: root.popoutArrowColor
                    size: root.arrowSize
                }

                MouseArea {
                    anchors.centerIn: parent
                    width: parent.width + 25
                    height: parent.height + 25
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    visible: root.mouseAreaEnabled
                    enabled: root.mouseAreaEnabled
                    onClicked: root.popup.close()
                }
            }
        }

        // Keep-open mode: choosing sets the current index (replacing a view's binding) and reports it,
        // while the popup stays open. An entry that cannot be chosen disables this area with it.
        Loader {
            anchors.fill: parent
            active: root.keepPopupOpen
            sourceComponent: MouseArea {
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    root.currentIndex = entry.index;
                    root.activated(entry.index);
                }
            }
        }
    }
}
