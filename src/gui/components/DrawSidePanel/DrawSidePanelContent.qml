import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

CVSidePanel {
    id: drawSidePanel

    function closeElements() {
        drawBotton.checked = false
        drawSlider.visible = false
        shapesBotton.checked = false
        shapesDropdown.visible = false
        textBotton.checked = false
        textOptions.visible = false
        eraserBotton.checked = false
        eraserSlider.visible = false
    }

    // Folds every other option area before unfolding this one; a second click folds it again.
    function unfold(item, area, shape) {
        if (!item.checked)
            closeElements()
        area.visible = !area.visible
        item.checked = !item.checked
        controller.clickShape(shape)
    }

    way: CVSidePanel.Way.FromRight
    width: parent ? parent.width : 180
    clip: true

    // A question asked of the panel goes when the panel closes: it would stay behind, unanchored.
    Connections {
        target: controller
        function onOpenedChanged() {
            if (!controller.opened)
                clearAllModal.close()
        }
    }

    Text {
        id: title
        text: qsTr("Draw tool")
        font: Fonts.text_medium_1
        color: Colors.text_1
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.topMargin: 10
        anchors.leftMargin: 10
    }

    CVButton {
        objectName: "closeButton"
        iconSource: IconSources.filled.close_window
        iconWidth: 16
        iconHeight: 16
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 5
        anchors.rightMargin: 10
        onClicked: controller.opened = false
    }

    CVDropdownItem {
        id: divider
        type: CVDropdownItem.Type.Divider
        anchors.top: title.bottom
        anchors.topMargin: 5
        anchors.left: parent.left
        anchors.right: parent.right
    }

    Flickable {
        id: toolsListView
        objectName: "toolsListView"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: toolsList.height

        ScrollBar.vertical: CVScrollBar {
            id: scrollBar
            objectName: "toolsScrollBar"
            frame: toolsListView
            isScrollBarNeeded: toolsListView.height < toolsList.height
        }

        WheelHandler {
            onWheel: (wheel) => scrollBar.scrollElements(wheel)
        }

        ColumnLayout {
            id: toolsList
            width: toolsListView.width
            spacing: 0

            CVDropdownItem {
                id: drawBotton
                objectName: "drawBotton"
                Layout.fillWidth: true
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.outline.brush
                buttonText: qsTr("Draw")
                onClicked: drawSidePanel.unfold(drawBotton, drawSlider, ShapesDropdown.DrawingsShapeType.DrawingsLinePath)
            }

            SizeSlider {
                id: drawSlider
                objectName: "drawSlider"
                type: SizeSlider.Type.Stroke
                visible: false
            }

            CVDropdownItem {
                id: shapesBotton
                objectName: "shapesBotton"
                Layout.fillWidth: true
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.images.circle
                buttonText: qsTr("Shapes")
                onClicked: {
                    if (!shapesBotton.checked) {
                        drawSidePanel.closeElements()
                        controller.clickShape(controller.complexShapeSelected)
                    }
                    shapesDropdown.visible = !shapesDropdown.visible
                    shapesBotton.checked = !shapesBotton.checked
                }
            }

            ShapesDropdown {
                id: shapesDropdown
                objectName: "shapesDropdown"
            }

            CVDropdownItem {
                id: textBotton
                objectName: "textBotton"
                Layout.fillWidth: true
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.images.text
                buttonText: qsTr("Text")
                onClicked: drawSidePanel.unfold(textBotton, textOptions, ShapesDropdown.DrawingsShapeType.Text)
            }

            TextDropdown {
                id: textOptions
                objectName: "textOptions"
                visible: false
            }

            CVDropdownItem {
                id: stroke
                objectName: "strokeColorItem"
                Layout.fillWidth: true
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.circle
                buttonColor: controller.primaryColor
                textColor: Colors.text_1
                buttonText: qsTr("Stroke color")
                onClicked: strokeDropdown.open()

                ColorPicker {
                    id: strokeDropdown
                    objectName: "strokePicker"
                }
            }

            CVDropdownItem {
                id: fill
                objectName: "fillColorItem"
                Layout.fillWidth: true
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.circle
                buttonColor: controller.secondaryColor
                textColor: Colors.text_1
                buttonText: qsTr("Fill color")
                onClicked: fillDropdown.open()

                ColorPicker {
                    id: fillDropdown
                    objectName: "fillPicker"
                    isPrimaryColor: false
                    controllerColor: controller.secondaryColor
                }
            }

            CVDropdownItem {
                id: eraserBotton
                objectName: "eraserBotton"
                Layout.fillWidth: true
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.images.eraser
                buttonText: qsTr("Eraser")
                onClicked: drawSidePanel.unfold(eraserBotton, eraserSlider, ShapesDropdown.DrawingsShapeType.DrawingsErasedLinePath)
            }

            SizeSlider {
                id: eraserSlider
                objectName: "eraserSlider"
                type: SizeSlider.Type.Erase
                visible: false
            }

            CVDropdownItem {
                objectName: "clearAllItem"
                Layout.fillWidth: true
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.trash
                buttonText: qsTr("Clear all")
                onClicked: clearAllModal.open()

                CVModal {
                    id: clearAllModal
                    objectName: "clearAllModal"

                    property string whoseDrawings: controller.roomAccess && controller.roomAccess.userCanDeleteAllDrawings
                                                   ? " all " : " your "

                    modalContainer: typeof liveRoom !== "undefined" ? liveRoom : null
                    modalSize: CVModal.ModalSize.Narrow
                    showCancelButton: true
                    confirmButtonText: qsTr("DELETE")
                    description: qsTr("Delete") + whoseDrawings + qsTr("drawings in this room?\nYou can't undo this action.")
                    onConfirm: {
                        controller.clearAll()
                        clearAllModal.close()
                    }
                    onCancel: clearAllModal.close()
                }
            }
        }
    }
}
