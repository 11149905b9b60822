import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

RowLayout {
    id: root

    enum Type { Stroke, Shape, Erase }

    property int type: SizeSlider.Type.Stroke

    Layout.alignment: Qt.AlignVCenter
    Layout.margins: 5

    Text {
        text: qsTr("Size")
        font: Fonts.overline_medium
        color: Colors.text_7
    }

    Slider {
        id: slider
        objectName: "sizeSlider"
        from: 1
        to: 20
        stepSize: 1
        snapMode: Slider.SnapAlways
        implicitWidth: 100
        value: root.type === SizeSlider.Type.Stroke ? controller.pencilWidth
             : root.type === SizeSlider.Type.Shape ? controller.shapeWidth : controller.eraserWidth

        // The stored width is twice the position; the controller does not announce it back, so the
        // handle stays where the user left it.
        onMoved: {
            pointSize.iconWidth = slider.value
            pointSize.iconHeight = slider.value
            if (root.type === SizeSlider.Type.Stroke)
                controller.setDrawWidth(slider.value * 2)
            else if (root.type === SizeSlider.Type.Shape)
                controller.setShapeWidth(slider.value * 2)
            else
                controller.setEraserWidth(slider.value * 2)
        }

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            implicitWidth: 100
            implicitHeight: 4
            width: slider.availableWidth
            height: implicitHeight
            radius: 2
            color: Colors.background_light_20

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                color: Colors.background_light_80
                radius: 2
            }
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            implicitWidth: 16
            implicitHeight: 16
            radius: 10
            color: "#FFf9fafb"
            border.color: Colors.background_light_20
        }
    }

    CVButton {
        id: pointSize
        objectName: "sizeDot"
        iconSource: IconSources.filled.circle
        iconWidth: Math.round(slider.value)
        iconHeight: Math.round(slider.value)
        iconColor: root.type === SizeSlider.Type.Stroke ? controller.primaryColor
                 : root.type === SizeSlider.Type.Shape ? controller.secondaryColor : Colors.text_1
    }
}
