import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

ColumnLayout {
    id: shapesDropdown

    // The native tool enumeration, value for value.
    enum DrawingsShapeType { DrawingsLinePath, DrawingsLine, Arrow, Dash, Circle, Square, Text, DrawingsErasedLinePath }

    visible: false
    Layout.leftMargin: 5
    spacing: 0

    SizeSlider {
        type: SizeSlider.Type.Shape
    }

    Repeater {
        model: [
            { icon: IconSources.images.line, text: qsTr("Line"), shape: ShapesDropdown.DrawingsShapeType.DrawingsLine },
            { icon: IconSources.images.arrow, text: qsTr("Arrow"), shape: ShapesDropdown.DrawingsShapeType.Arrow },
            { icon: IconSources.images.dash, text: qsTr("Dash"), shape: ShapesDropdown.DrawingsShapeType.Dash },
            { icon: IconSources.images.circle, text: qsTr("Circle"), shape: ShapesDropdown.DrawingsShapeType.Circle },
            { icon: IconSources.images.square, text: qsTr("Square"), shape: ShapesDropdown.DrawingsShapeType.Square }
        ]

        delegate: CVDropdownItem {
            required property var modelData
            objectName: "shape" + modelData.text
            Layout.fillWidth: true
            style: CVDropdownItem.Style.Icon
            buttonIcon: modelData.icon
            buttonText: modelData.text
            checked: controller.complexShapeSelected == modelData.shape
            onClicked: controller.clickShape(modelData.shape)
        }
    }
}
