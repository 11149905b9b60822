import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

ColumnLayout {
    id: textOptions

    Layout.leftMargin: 10
    spacing: 0

    CVDropdownItem {
        id: fontFamilyItem
        objectName: "fontFamilyItem"
        Layout.fillWidth: true
        style: CVDropdownItem.Style.Icon
        buttonIcon: IconSources.images.fontFamily
        buttonText: qsTr("Font family")
        onClicked: fontFamilyDropdown.open()

        CVDropdownPopup {
            id: fontFamilyDropdown
            objectName: "fontFamilyDropdown"

            readonly property real cappedHeight: drawSidePanel.height - textOptions.y

            x: drawSidePanel.x + textOptions.width
            y: -textOptions.y
            height: Math.min(cappedHeight, 4 * textOptions.childrenRect.height)
            width: textOptions.childrenRect.width

            popupContent: CVDropdownBase {
                size: CVDropdownBase.Size.Medium
                theme: CVDropdownBase.Theme.Light
                clip: true

                dropdownItem: ListView {
                    id: fontList
                    objectName: "fontList"
                    boundsBehavior: Flickable.StopAtBounds
                    model: controller.fonts

                    ScrollBar.vertical: CVScrollBar {
                        id: fontScrollBar
                        objectName: "fontScrollBar"
                        frame: fontList
                        isScrollBarNeeded: fontFamilyDropdown.height === fontFamilyDropdown.cappedHeight
                    }

                    WheelHandler {
                        onWheel: (wheel) => fontScrollBar.scrollElements(wheel)
                    }

                    delegate: CVDropdownItem {
                        required property string modelData
                        objectName: "font_" + modelData
                        width: fontList.width
                        style: CVDropdownItem.Style.None
                        buttonText: modelData
                        // Each family is written in its own typeface, at the row's usual size and weight.
                        familyFont: Qt.font({ family: modelData, pixelSize: Fonts.text_medium_2.pixelSize,
                                              weight: Fonts.text_medium_2.weight })
                        checked: controller.fontName === modelData
                        onClicked: {
                            controller.setFontFamily(modelData)
                            controller.clickShape(ShapesDropdown.DrawingsShapeType.Text)
                        }
                    }
                }
            }
        }
    }

    CVDropdownItem {
        id: fontSizeItem
        objectName: "fontSizeItem"
        Layout.fillWidth: true
        style: CVDropdownItem.Style.Icon
        buttonIcon: IconSources.images.fontSize
        buttonText: qsTr("Font size")
        onClicked: fontSizeDropdown.open()

        CVDropdownPopup {
            id: fontSizeDropdown
            objectName: "fontSizeDropdown"
            x: drawSidePanel.x + textOptions.width
            y: -width / 2

            popupContent: CVDropdownBase {
                size: CVDropdownBase.Size.Medium
                theme: CVDropdownBase.Theme.Light
                clip: true

                dropdownItem: ColumnLayout {
                    spacing: 0
                    Repeater {
                        model: [10, 12, 14, 18, 24, 32, 48, 60, 80, 120]
                        delegate: CVDropdownItem {
                            required property int modelData
                            objectName: "fontSize" + modelData
                            Layout.fillWidth: true
                            style: CVDropdownItem.Style.None
                            buttonText: modelData + "px"
                            checked: controller.fontSizeSelected === modelData
                            onClicked: controller.setFontSize(modelData)
                        }
                    }
                }
            }
        }
    }

    CVDropdownItem {
        objectName: "boldItem"
        Layout.fillWidth: true
        style: CVDropdownItem.Style.Icon
        buttonIcon: IconSources.images.bold
        buttonText: qsTr("Bold")
        checked: controller.isFontBold
        onClicked: controller.useBoldFont(!checked)
    }

    CVDropdownItem {
        objectName: "italicItem"
        Layout.fillWidth: true
        style: CVDropdownItem.Style.Icon
        buttonIcon: IconSources.images.italicized
        buttonText: qsTr("Italicized")
        checked: controller.isFontItalicized
        onClicked: controller.useItalicizedFont(!checked)
    }
}
